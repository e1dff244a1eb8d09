-- The demo's screens: a level list with a play button, a result panel and a
-- toast. Nobody touches a headless screen, so the demo presses its own
-- buttons, through the event system as a finger would. Everything it shows
-- or presses is logged.
local UI = {}

local function log(text) LuaUtility.Log(1, "demo ui: " .. text) end

local function setText(text, value)
  LuaUtility.TextSetTxt(text, value)
  log(string.format("%s shows \"%s\"", text.gameObject.name, value))
end

-- Loads the views, in order, into `UI.views` by name; then calls `done`.
function UI.Open(done)
  UI.views = {}
  local order = {
    { name = "levels", key = "prefab/view/levelselect", layer = 1 },
    { name = "result", key = "prefab/view/result", layer = 2 },
    { name = "toast", key = "prefab/view/toast", layer = 4 },
  }
  local function load(i)
    local entry = order[i]
    if not entry then return done() end
    LuaUtility.LoadView(entry.key, function(view)
      local parts = {}
      view.Injector:Inject(parts)
      UI.views[entry.name] = { view = view, parts = parts }
      load(i + 1)
    end, entry.layer)
  end
  load(1)
end

-- The level list: one row per level with its best result so far; `onPlay`
-- runs when the play button is clicked.
function UI.ShowLevels(levels, best, onPlay)
  local parts = UI.views.levels.parts
  UI.levels, UI.best, UI.rows = levels, best, {}
  setText(parts.title, "Levels")
  LuaUtility.InitLoop(parts.list, #levels,
    function(index, item)
      local row = {}
      item:Inject(row)
      UI.rows[index] = { item = item, label = row.label }
    end,
    function(itemIndex, dataIndex) UI.FillRow(itemIndex, dataIndex) end)
  LuaUtility.ButtonBindOnClick(parts.play, function()
    log("Play clicked")
    onPlay()
  end)
  UI.views.result.view:SetVisible(false)
end

function UI.FillRow(itemIndex, dataIndex)
  local row = UI.rows[itemIndex]
  if not row then return end
  row.level = UI.levels[dataIndex + 1]
  local best = UI.best[row.level]
  setText(row.label, string.format("Level %d   best %s", row.level, best and tostring(best) or "-"))
end

-- Refreshes the rows and centres the list on the row of `level`.
function UI.FocusLevel(level)
  local itemIndex = 0
  while UI.rows[itemIndex] do
    local row = UI.rows[itemIndex]
    UI.FillRow(itemIndex, row.item.Index)
    if row.level == level then
      LuaUtility.CenterOnItem(row.item, UI.views.levels.parts.scroll, true)
      log(string.format("list centres on level %d", level))
    end
    itemIndex = itemIndex + 1
  end
end

-- Presses the play button at its centre on the screen.
function UI.PressPlay()
  local play = UI.views.levels.parts.play
  local bottomLeft, _, topRight = play.transform:GetWorldCorners()
  local x, y = (bottomLeft.x + topRight.x) / 2, (bottomLeft.y + topRight.y) / 2
  local press = PointerEventData.New(x, y)
  if LuaUtility.PointerClickBtn(press, play) then
    LuaUtility.ClickBtn(press, play)
  else
    log(string.format("nothing to press at (%.0f, %.0f)", x, y))
  end
end

-- The result panel of one game; answers whether to go on by itself.
function UI.ShowResult(line, result)
  local entry = UI.views.result
  local parts = entry.parts
  entry.view:SetVisible(true)
  setText(parts.title, string.format("Level %d %s", result.level, result.won and "won" or "lost"))
  setText(parts.score, string.format("Score %d", result.score))
  setText(parts.stars, string.format("Stars %d   coins %d", result.stars, result.coins))
  if not UI.toggleBound then
    LuaUtility.ToggleBindEvent(parts.autoNext, function(on) log("play the next level: " .. tostring(on)) end)
    UI.toggleBound = true
  end
  UI.Toast(line)
  return parts.autoNext.isOn
end

function UI.HideResult()
  UI.views.result.view:SetVisible(false)
end

function UI.Toast(text)
  UI.views.toast.parts.bar:Show(text, 1.5)
  log(string.format("toast \"%s\"", text))
end

return UI
