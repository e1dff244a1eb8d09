-- A simple player. From the responses it keeps the table cards still dealt,
-- what covers them, the card on top of the foundation and the size of the
-- draw pile; it takes an uncovered neighbour of the top card when there is
-- one, draws when there is none, takes a move back now and then, and stops
-- the game as lost when the draw pile is empty or it runs out of moves.
local config = require("app.config")

local SUPER, SKILL_SUPER, WINDMILL = 3, 5, 6

local Player = {}
Player.__index = Player

function Player.new(level)
  return setmetatable({
    level = level,
    seed = 0,
    score = 0,
    moves = 0,
    cards = {},      -- table index -> {uid, num, kind, under = {covering table indexes}}
    indexOfUid = {},
    numOfUid = {},
    foundation = {}, -- numbers on the foundation, top last (false for a wild card)
    drawPile = 0,
    bottom = {},     -- uids of the draw pile, bottom first, as the engine orders it
    doubleOfUid = {}, -- uid -> true for cards the end-of-game bonus counts twice
    bonus = 0,       -- the end-of-game bonus for the cards left in the draw pile
    result = nil,    -- the finishing record once the game is over
  }, Player)
end

local function each(list, fn)
  if list then
    for _, item in ipairs(list) do fn(item) end
  end
end

-- Every record of the response tree, parents before children.
local function walk(op, fn)
  fn(op)
  each(op.ChildOpList, function(child) walk(child, fn) end)
end

function Player:OnResponse(response)
  local names = {}
  each(response.ChildOpList, function(top)
    walk(top, function(op)
      names[#names + 1] = op:ClassName()
      self:Read(op)
    end)
  end)
  LuaUtility.Log(1, string.format("level %d response %d: %s", self.level, response.ResultCode,
    table.concat(names, " ")))
end

-- Cards entering the draw pile, each at its own index (0-based), lowest first
-- so that each index is taken after the cards below it are in place.
function Player:InsertBottom(cards)
  table.sort(cards, function(a, b)
    if a.pileIndex ~= b.pileIndex then return a.pileIndex < b.pileIndex end
    return a.first and not b.first
  end)
  for _, card in ipairs(cards) do
    self.doubleOfUid[card.uid] = card.cardType == SUPER or card.cardType == WINDMILL or nil
    table.insert(self.bottom, math.min(card.pileIndex + 1, #self.bottom + 1), card.uid)
  end
end

function Player:RemoveBottom(uid)
  for i = #self.bottom, 1, -1 do
    if self.bottom[i] == uid then
      table.remove(self.bottom, i)
      return
    end
  end
end

local function cardsOf(list, first)
  local cards = {}
  each(list, function(card)
    cards[#cards + 1] = { uid = card.uid, pileIndex = card.pileIndex, cardType = card.cardType, first = first }
  end)
  return cards
end

-- The extra score of the n-th earlier card of a run, from the rule constants
-- the demo hands the engine.
local function runExtra(n)
  local add, stage, stageAdd = config.constInts[7], math.max(config.constInts[8], 1), config.constInts[9]
  local q, r = n // stage, n % stage
  local sum = 0
  for i = 0, q - 1 do sum = sum + stage * (add + i * stageAdd) end
  return sum + r * (add + q * stageAdd)
end

-- A won game also scores the cards left in the draw pile, bottom first, as
-- one new run (twice for super and windmill cards). No record carries that
-- figure, so the player works it out from the draw pile it has followed.
function Player:DrawPileBonus()
  local bonus = 0
  for i, uid in ipairs(self.bottom) do
    local hit = config.constInts[6] + runExtra(i - 1)
    bonus = bonus + (self.doubleOfUid[uid] and 2 * hit or hit)
  end
  return bonus
end

function Player:Push(num)
  self.foundation[#self.foundation + 1] = num
end

function Player:Pop()
  self.foundation[#self.foundation] = nil
end

function Player:Read(op)
  local kind = op:ClassName()
  if kind == "QoroRefreshGameViewRes" then
    self.seed = op.GameData.Seed
  elseif kind == "QoroDealTableRes" then
    each(op.CardDataArray, function(card)
      local under = {}
      if card.PileExtraData then each(card.PileExtraData.ParentIndexArr, function(i) under[#under + 1] = i end) end
      self.cards[card.pileIndex] = { uid = card.uid, num = card.cardInfo.num, kind = card.cardType, under = under }
      self.indexOfUid[card.uid] = card.pileIndex
      self.numOfUid[card.uid] = card.cardInfo.num
    end)
  elseif kind == "QoroDealBottomRes" then
    self.drawPile = self.drawPile + (op.CardDataArray and #op.CardDataArray or 0)
    -- The windmill card goes in while the pile is dealt: on an equal index it
    -- lies below the dealt card.
    local cards = cardsOf(op.CardDataArray, false)
    if op.WindmillCard then
      local windmill = op.WindmillCard
      cards[#cards + 1] = { uid = windmill.uid, pileIndex = windmill.pileIndex, cardType = WINDMILL, first = true }
    end
    self:InsertBottom(cards)
  elseif kind == "QoroBuyBottomCardsRes" then
    self.drawPile = self.drawPile + (op.Cards and #op.Cards or 0)
    self:InsertBottom(cardsOf(op.Cards, false))
  elseif kind == "QoroSupplyCardRes" then
    self.drawPile = self.drawPile - 1
    self:Push(op.CardInfo.num)
    self:RemoveBottom(op.Uid)
  elseif kind == "QoroUndoSupplyCardRes" then
    self.drawPile = self.drawPile + 1
    self:Pop()
    table.insert(self.bottom, math.min(op.PileIndex + 1, #self.bottom + 1), op.Uid)
  elseif kind == "QoroEliminateCardRes" then
    local index = self.indexOfUid[op.Uid]
    local card = index and self.cards[index]
    if card then
      self.cards[index] = nil
      self:Push((card.kind ~= SUPER and card.kind ~= SKILL_SUPER) and card.num)
    end
    self.score = self.score + op.RewardScore
  elseif kind == "QoroUndoEliminateCardRes" then
    local uid = op.Uid
    self.cards[op.PileIndex] = self.cards[op.PileIndex] or self:Restore(uid, op.PileIndex)
    self:Pop()
    self.score = self.score - op.ReduceScore
  elseif kind == "QoroChangeChangeChangeCardNumRes" then
    local index = self.indexOfUid[op.Uid]
    if index and self.cards[index] then self.cards[index].num = op.Num end
    self.numOfUid[op.Uid] = op.Num
  elseif kind == "QoroActiveWindmillCardRes" then
    self.score = self.score + op.AllEliminateRewardScore
    -- The streaks the windmill's cards made ride on the record, not below it.
    each(op.StreakResList, function(streak) walk(streak, function(o) self:Read(o) end) end)
  elseif kind == "QoroUndoActiveWindmillCardRes" then
    self.score = self.score - op.ReduceScore
    each(op.UndoStreakResList, function(streak) walk(streak, function(o) self:Read(o) end) end)
  elseif kind == "QoroRewardStreakBonus" then
    self.score = self.score + op.AddScore
    self.drawPile = self.drawPile + (op.AddCards and #op.AddCards or 0)
    self:InsertBottom(cardsOf(op.AddCards, false))
  elseif kind == "QoroUndoRewardStreakData" then
    self.score = self.score - op.ReduceScore
    self.drawPile = self.drawPile - (op.AddCardUids and #op.AddCardUids or 0)
    each(op.AddCardUids, function(uid) self:RemoveBottom(uid) end)
  elseif kind == "QoroGameFinishedRes" then
    self.result = op
    if op.IsWin then
      self.bonus = self:DrawPileBonus()
      LuaUtility.Log(1, string.format("level %d score %d: %d from the moves, %d for the cards left in the draw pile (%d)",
        self.level, self.score + self.bonus, self.score, self.bonus, #self.bottom))
      self.score = self.score + self.bonus
    end
  end
end

-- A card taken back onto the table, as it was dealt.
function Player:Restore(uid, index)
  local dealt = self.dealt and self.dealt[index]
  return dealt or { uid = uid, num = self.numOfUid[uid], kind = 0, under = {} }
end

function Player:Deal()
  LuaUtility.RequestStartGame()
  LuaUtility.RequestShowTable()
  -- Kept to restore the cards that undo brings back.
  self.dealt = {}
  for index, card in pairs(self.cards) do self.dealt[index] = card end
  LuaUtility.RequestShowBottom()
  LuaUtility.RequestShowFinish()
end

local function neighbours(a, b)
  local d = (a - b) % 13
  return d == 1 or d == 12
end

function Player:Playable(card)
  for _, i in ipairs(card.under) do
    if self.cards[i] then return false end
  end
  if card.kind == SUPER or card.kind == SKILL_SUPER then return true end
  local top = self.foundation[#self.foundation]
  if top == false then return true end -- a wild card on top
  return top ~= nil and card.num ~= nil and neighbours(card.num, top)
end

-- Table indexes of the cards that can be taken, in order.
function Player:Choices()
  local list = {}
  for index, card in pairs(self.cards) do
    if self:Playable(card) then list[#list + 1] = index end
  end
  table.sort(list)
  return list
end

-- One move; false once the game is over.
function Player:Step()
  if self.result then return false end
  if self.moves >= config.movesPerGame then
    LuaUtility.RequestStopGame(false)
    return false
  end
  self.moves = self.moves + 1
  if self.moves % config.undoEvery == 0 and LuaUtility.RequestUndo() then return true end
  local choices = self:Choices()
  if #choices > 0 then
    LuaUtility.RequestClickCard(choices[1])
    return true
  end
  if self.drawPile > 0 and LuaUtility.RequestClickSupply() then return true end
  LuaUtility.RequestStopGame(false)
  return false
end

function Player:Result()
  local r = self.result
  return { level = self.level, won = r and r.IsWin or false, score = self.score, stars = r and r.Star or 0,
    coins = r and r.GameWon or 0 }
end

function Player:ResultLine()
  local r = self.result
  local won = r and r.IsWin
  return string.format("level %d seed %d %s score %d stars %d coins %d", self.level, self.seed,
    won and "won" or "lost", self.score, r and r.Star or 0, r and r.GameWon or 0)
end

return Player
