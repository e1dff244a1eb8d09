-- The demo's main module: plays every demo level with a simple player, prints
-- one line per game and quits.
local config = require("app.config")
local Player = require("app.player")

local levelIndex = 0
local player = nil
local waiting = false

local function nextLevel()
  levelIndex = levelIndex + 1
  player = nil
  local level = config.levels[levelIndex]
  if not level then
    LuaUtility.Log(1, "demo: every level played")
    LuaUtility.GameQuit()
    return
  end
  waiting = true
  LuaUtility.RequestCreateGame(level, config.difficulty, {}, function(loaded)
    waiting = false
    if not loaded then
      print(string.format("level %d could not be loaded", level))
      LuaUtility.Log(5, string.format("demo: level %d could not be loaded", level))
      return nextLevel()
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
  nextLevel()
end

function Update(dt, unscaledDt)
  if waiting or not player then return end
  for _ = 1, config.movesPerFrame do
    if not player:Step() then
      print(player:ResultLine())
      LuaUtility.Log(1, "demo: " .. player:ResultLine())
      nextLevel()
      return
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
