-- Settings of the demo: which levels it plays and the rule constants it
-- hands the card game.
local config = {}

-- Level numbers, in the order played. Difficulty 10001 deals each level with
-- its first seed, so every run plays the same games.
config.levels = { 1, 2, 3 }
config.difficulty = 10001

-- Requests the player sends in one frame, and in one game before it gives up.
config.movesPerFrame = 4
config.movesPerGame = 150
-- Frames between a game's end and the next press of Play (the list slides
-- for one second, 30 frames).
config.framesBetweenGames = 40
-- Every this many successful moves the player takes the last one back.
config.undoEvery = 7

config.constInts = {
  [6] = 100, -- score of a taken card
  [7] = 30,  -- extra per earlier card of the run
  [8] = 5,   -- cards per stage
  [9] = 0,   -- growth of the extra per stage
  [28] = 7, [29] = 6, [30] = 5, -- best, common and base run lengths
}
config.constFloats = { [2] = 0.5, [3] = 0.6, [4] = 0.7 }

return config
