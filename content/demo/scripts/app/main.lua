-- The demo's main module: shows the level list, presses Play, plays each
-- demo level with a simple player, shows its result, prints one line per game
-- and quits when every level is played.
local config = require("app.config")
local Player = require("app.player")
local UI = require("app.ui")

local levelIndex = 0
local player = nil
local waiting = false
local best = {}     -- level -> best score
local pressIn = nil -- frames until the demo presses Play again

local function playNext()
  UI.HideResult()
  levelIndex = levelIndex + 1
  player = nil
  local level = config.levels[levelIndex]
  if not level then
    LuaUtility.Log(1, "demo: every level played")
    return LuaUtility.GameQuit()
  end
  waiting = true
  LuaUtility.RequestCreateGame(level, config.difficulty, {}, function(loaded)
    waiting = false
    if not loaded then
      print(string.format("level %d could not be loaded", level))
      LuaUtility.Log(5, string.format("demo: level %d could not be loaded", level))
      return playNext()
    end
    player = Player.new(level)
    player:Deal()
  end)
end

GameApi = {
  HandleResponse = function(_, response)
    if player then player:OnResponse(response) end
  end,
  GetConstInt = function(_, id) return config.constInts[id] end,
  GetConstFloat = function(_, id) return config.constFloats[id] end,
  GetConstString = function() return "" end,
}

function Start()
  local device = LuaUtility.GetHardwareInfo():gsub("\n", " ")
  LuaUtility.Log(1, string.format("demo: start on %s, default quality %d", device, LuaUtility.GetDefaultQuality()))
  UI.Open(function()
    UI.ShowLevels(config.levels, best, playNext)
    pressIn = 1
  end)
end

-- After a game: its line, the result panel, the list centred on the next level.
local function finishGame()
  local line = player:ResultLine()
  print(line)
  LuaUtility.Log(1, "demo: " .. line)
  local result = player:Result()
  if result.won and (best[result.level] or -1) < result.score then best[result.level] = result.score end
  player = nil
  local goOn = UI.ShowResult(line, result)
  local next = config.levels[levelIndex + 1]
  if not next then
    LuaUtility.Log(1, "demo: every level played")
    LuaUtility.GameQuit()
    return
  end
  UI.FocusLevel(next)
  -- The list slides for a second; then the demo presses Play, or quits when
  -- the panel's toggle says not to go on.
  if goOn then
    pressIn = config.framesBetweenGames
  else
    LuaUtility.GameQuit()
  end
end

function Update(dt, unscaledDt)
  if pressIn then
    pressIn = pressIn - 1
    if pressIn <= 0 then
      pressIn = nil
      UI.PressPlay()
    end
    return
  end
  if waiting or not player then return end
  for _ = 1, config.movesPerFrame do
    if not player:Step() then
      return finishGame()
    end
  end
end

function OnPause(paused)
  LuaUtility.Log(1, "demo: paused " .. tostring(paused))
end

function Exit()
  LuaUtility.Log(1, "demo: exit")
end

function TryGetLanguageVal(key) return key end
function TryGetTextFont() return "default" end
