// The cost of the scripting bridge: one facade call from Lua against a bare C
// function in the same state, and a whole game driven from Lua against the
// same game driven from C++. Prints both ratios after the runs, as RATIO lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RatioReporter.h"
#include "framework/FileUtility.h"
#include "game/cards/BaseCard.h"
#include "game/data/GameUtil.h"
#include "game/records/LuaCardData.h"
#include "game/response/GameResponses.h"
#include "game/response/StreakResponses.h"
#include "game/response/CardResponses.h"
#include "game/store/ContentPack.h"
#include "game/level/LevelData.h"
#include "game/room/BattleRoom.h"
#include "game/room/IGameApi.h"
#include "game/store/LevelDataConfig.h"
#include "game/store/LevelStoreSource.h"
#include "platform/codec/Lzf.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Box.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaGameApi.h"
#include "scripting/lua/LuaEnv.h"

namespace {

using namespace QoroGame;

// Calls made inside Lua for each entry from C++. The cost of entering the loop is spread over a
// thousand calls, and the item counts use the same number, so the figures read as time per call.
constexpr int kCalls = 1000;

// About the least a C function can do and still return a value: push false and report one result.
int Bare(lua_State* L) {
    lua_pushboolean(L, 0);
    return 1;
}

// Times a Lua loop around one callee that takes no arguments. Both callees get a state set up in
// the same way, with the bindings and bare registered, so the callee is the one difference.
void LoopOf(benchmark::State& state, const char* callee) {
    LuaEnv env;
    LuaBindings::BindAll(env.L());
    lua_register(env.L(), "bare", Bare);
    // For "bare" the chunk reads: function loop(n) local f = bare for _ = 1, n do f() end end.
    // Holding the callee in a local means the global and table lookups happen once per loop, not
    // once per call.
    env.DoString(std::string("function loop(n) local f = ") + callee + " for _ = 1, n do f() end end");
    lua::Function loop = env.Global<lua::Function>("loop");
    for (auto _ : state) loop.Call(kCalls);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_FacadeCall(benchmark::State& state) {
    LoopOf(state, "LuaUtility.IsQoroDebug");
}
void BM_BareCFunction(benchmark::State& state) {
    LoopOf(state, "bare");
}
BENCHMARK(BM_FacadeCall);
BENCHMARK(BM_BareCFunction);

// The arguments scripts really pass, each row against a bare C function that
// converts the same arguments as a hand-written binding would and calls the
// same C++.
int BareTwoStrings(lua_State* L) {
    // Both arguments are checked before any std::string exists. A failed check raises a Lua error,
    // which may leave the function by a long jump and would then skip the destructors of C++
    // objects already made. The lengths are passed on so that a zero byte inside a string does not
    // cut it short.
    size_t kl = 0, vl = 0;
    const char* k = luaL_checklstring(L, 1, &kl);
    const char* v = luaL_checklstring(L, 2, &vl);
    LuaUtility::SetPlayerPrefsString(std::string(k, kl), std::string(v, vl));
    return 0;
}
int BareNumbers(lua_State* L) {
    LuaUtility::SetTweenEase(static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_checkinteger(L, 2)));
    return 0;
}
int BareObject(lua_State* L) {
    platform::Object* o = nullptr;
    // Follows the two ways an object can be missing: nil becomes a null pointer at once, and a box
    // whose object is gone becomes one after the alive() test. IsObjectNull then sees null in both
    // cases.
    if (!lua_isnil(L, 1)) {
        lua::Box* box = nullptr;
        o = lua::detail::Unbox<platform::Object>(L, 1, box);
        if (!box->alive()) o = nullptr;
    }
    lua_pushboolean(L, LuaUtility::IsObjectNull(o));
    return 1;
}

// The version of LoopOf for callees with arguments. All three bare functions and the target object
// are set up whichever callee runs, so each pair of benchmarks works in a like state.
void ArgLoop(benchmark::State& state, const char* callee, const char* args) {
    LuaEnv env;
    LuaBindings::BindAll(env.L());
    lua_register(env.L(), "bareStrings", BareTwoStrings);
    lua_register(env.L(), "bareNumbers", BareNumbers);
    lua_register(env.L(), "bareObject", BareObject);
    platform::Engine engine;
    platform::GameObject* go = platform::GameObject::Create("target");
    lua::Push(env.L(), go);
    lua_setglobal(env.L(), "target");
    // args is pasted in as Lua source. "7, 3" gives f(7, 3) with constants, while "target" is a
    // global that is looked up again on each turn of the loop, at the same cost for the facade and
    // the bare side.
    env.DoString(std::string("function loop(n) local f = ") + callee + " for _ = 1, n do f(" + args + ") end end");
    lua::Function loop = env.Global<lua::Function>("loop");
    for (auto _ : state) loop.Call(kCalls);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

// Two Lua string literals with the comma between them; the raw string keeps their quotes for the
// chunk that ArgLoop builds.
constexpr const char* kStrings = R"("player_name_key", "a player's name")";
void BM_FacadeTwoStrings(benchmark::State& s) { ArgLoop(s, "LuaUtility.SetPlayerPrefsString", kStrings); }
void BM_BareTwoStrings(benchmark::State& s) { ArgLoop(s, "bareStrings", kStrings); }
void BM_FacadeNumbers(benchmark::State& s) { ArgLoop(s, "LuaUtility.SetTweenEase", "7, 3"); }
void BM_BareNumbers(benchmark::State& s) { ArgLoop(s, "bareNumbers", "7, 3"); }
void BM_FacadeObject(benchmark::State& s) { ArgLoop(s, "LuaUtility.IsObjectNull", "target"); }
void BM_BareObject(benchmark::State& s) { ArgLoop(s, "bareObject", "target"); }
BENCHMARK(BM_FacadeTwoStrings);
BENCHMARK(BM_BareTwoStrings);
BENCHMARK(BM_FacadeNumbers);
BENCHMARK(BM_BareNumbers);
BENCHMARK(BM_FacadeObject);
BENCHMARK(BM_BareObject);

// A pyramid level of 28 cards in a store held in memory.
class Store : public LevelStoreSource {
  public:
    Store() {
        LevelData level;
        level.bottomNum = 24;
        level.Seeds = {4242};
        level.SeedStage = {0};
        const int rows = 7;
        int id = 0;
        // Row r holds r + 1 cards and id runs on across the rows, so row r starts at r * (r + 1) /
        // 2 and seven rows make 28 cards. The last row, ids 21 to 27, lies face up.
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k <= r; ++k, ++id) {
                CardData c;
                c.id = id;
                // Each row starts 50 further left than the one before it, so a card sits midway
                // between the two that cover it: row 0 is at x = 50, row 1 at 0 and 100.
                c.cardPos = {-300.0f + 100.0f * static_cast<float>(k) + 50.0f * static_cast<float>(rows - r),
                             300.0f - 60.0f * static_cast<float>(r)};
                c.positive = r == rows - 1;
                // The card at place k of row r is covered by places k and k + 1 of the next row.
                // Card 4 is place 1 of row 2, so its fathers are 4 + 3 = 7 and 4 + 4 = 8, places 1
                // and 2 of row 3. The last row has no fathers.
                if (r + 1 < rows) c.father = {id + r + 1, id + r + 2};
                level.cardArr.push_back(c);
            }
        std::string json = level.ToJson();
        auto packed =
            *platform::LzfCompress(std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
        // The store is laid out by hand: the file head, the value 1, the packed length, then the
        // packed JSON. Both numbers take four bytes, low byte first, whatever the byte order of
        // the machine; 258 is written as 2, 1, 0, 0.
        bytes_.assign(FileUtility::fileHead.begin(), FileUtility::fileHead.end());
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        put32(1);
        put32(static_cast<uint32_t>(packed.size()));
        bytes_.insert(bytes_.end(), packed.begin(), packed.end());
    }
    // Takes over a store that is already packed, as UseDemoLevels makes it.
    explicit Store(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    void Load(Done done) override {
        // done is called before Load returns. The span object is a local and ends with the call,
        // while the bytes it views last as long as this Store.
        std::span<const uint8_t> span(bytes_);
        done(&span);
    }

  private:
    std::vector<uint8_t> bytes_;
};

// Clicks over the table and draws, as a simple player would.
const std::vector<int> kMoves = [] {
    std::vector<int> moves;
    // Every fifth move is a draw, marked -1, which makes 8 draws and 32 clicks. The clicks go
    // round the indexes 0, 7, 14 and 21: i = 3 gives 21, i = 4 draws, i = 5 gives 35 % 28 = 7.
    // Whether a click is accepted does not matter to the replay, since neither player looks at the
    // answer.
    for (int i = 0; i < 40; ++i) moves.push_back(i % 5 == 4 ? -1 : (i * 7) % 28);
    return moves;
}();

struct NullApi : IGameApi {
    void HandleResponse(const std::shared_ptr<QoroResponse>&) override {}
    std::optional<int> GetConstInt(int) override { return 1; }
    std::optional<float> GetConstFloat(int) override { return 1; }
    std::string GetConstString(int) override { return {}; }
};

// Plays the game that play() in BM_GameFromLua plays: the same level and difficulty, the four
// dealing steps in the same order, kMoves, then the end. A change to one has to be made in the
// other, or the ratio compares two different games.
void PlayFromCpp() {
    std::vector<int> skills;
    BattleRoom::NewBattleRoom(1, 10001, &skills, nullptr);
    auto send = [](RequestType type, int pi0 = 0) {
        auto request = Request::CreateRequest(type);
        request->PI0 = pi0;
        return BattleRoom::Instance()->ProcessRequest(request);
    };
    for (RequestType t :
         {RequestType::StartGame, RequestType::ShowTable, RequestType::ShowBottom, RequestType::DealOver})
        send(t);
    for (int move : kMoves) move >= 0 ? send(RequestType::ClickCard, move) : send(RequestType::SupplyCard);
    // OnClickEndGame is called directly instead of through a request, so its response is handed to
    // the bound handler here.
    IGameApi::Bound()->HandleResponse(
        std::make_shared<QoroResponse>(BattleRoom::Instance()->OnClickEndGame()));
}

void BM_GameFromCpp(benchmark::State& state) {
    LevelDataConfig::Instance().SetSource(std::make_unique<Store>());
    NullApi api;
    IGameApi::Bind(&api);
    for (auto _ : state) PlayFromCpp();
    // The binding is a pointer to the local api, so it has to be cleared before this function
    // returns. The room is a shared instance and is dropped as well, so that the next benchmark
    // starts without it.
    IGameApi::Bind(nullptr);
    BattleRoom::ResetForTests();
}

void BM_GameFromLua(benchmark::State& state) {
    LevelDataConfig::Instance().SetSource(std::make_unique<Store>());
    LuaEnv env;
    LuaBindings::BindAll(env.L());
    // play() reads moves as a global when it runs, so the list has to be in the state before the
    // first Call.
    env.SetGlobal("moves", kMoves);
    env.DoString(R"(
GameApi = { HandleResponse = function(self, r) end }
function play()
  LuaUtility.RequestCreateGame(1, 10001, {}, nil)
  LuaUtility.RequestStartGame()
  LuaUtility.RequestShowTable()
  LuaUtility.RequestShowBottom()
  LuaUtility.RequestShowFinish()
  for _, move in ipairs(moves) do
    if move >= 0 then LuaUtility.RequestClickCard(move) else LuaUtility.RequestClickSupply() end
  end
  LuaUtility.RequestStopGame(false)
end
)");
    // The table exists once the chunk above has run, so the adapter can't be made any earlier.
    LuaGameApi api(env.Global<lua::Table>("GameApi"));
    IGameApi::Bind(&api);
    lua::Function play = env.Global<lua::Function>("play");
    for (auto _ : state) play.Call();
    IGameApi::Bind(nullptr);
    BattleRoom::ResetForTests();
}

BENCHMARK(BM_GameFromCpp);
BENCHMARK(BM_GameFromLua);

// Real play: the demo's levels, each played to its end by a greedy player,
// with both sides' handlers reading the responses as the demo's player does.
// The moves are chosen once, from the room, so both sides send the same
// requests and the figures compare the bridge, not two players.

// content/demo/levels, found from the working folder or the program's.
std::filesystem::path DemoLevels() {
    std::error_code ec;
    // With an error code these calls return an empty path on failure, and the inner loop then
    // skips that starting point.
    for (std::filesystem::path start : {std::filesystem::current_path(ec),
                                        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path()})
        for (std::filesystem::path dir = start; !dir.empty(); dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "content/demo/levels")) return dir / "content/demo/levels";
            // The parent of the root is the root itself, so without this test the climb would not
            // end. From /a/b it tries /a/b, /a and /, then moves on to the second start.
            if (dir == dir.parent_path()) break;
        }
    std::fprintf(stderr, "content/demo/levels not found above the working folder or the program\n");
    std::exit(1);
}

// The rule constants the demo hands the game.
int DemoConstInt(int id) {
    // The same numbers stand in constInts in the Lua reader below. They must agree: each side
    // plays by its own copy, and a difference could make the same moves lead to another game. Ids
    // not listed give 0 on both sides.
    switch (id) {
        case 6: return 100;
        case 7: return 30;
        case 8: return 5;
        case 9: return 0;
        case 28: return 7;
        case 29: return 6;
        case 30: return 5;
        default: return 0;
    }
}
// Matches constFloats in the Lua reader, with the same need to stay equal.
float DemoConstFloat(int id) { return id == 2 ? 0.5f : id == 3 ? 0.6f : id == 4 ? 0.7f : 0.0f; }

constexpr int kDifficulty = 10001;
// Both are negative so that they can't be taken for a table index, which starts at 0. Lua is given
// kUndo as UNDO and treats any other negative move as a draw.
constexpr int kSupply = -1, kUndo = -2;

struct DemoGame {
    int level = 0;
    std::vector<int> moves;  // table index to click, kSupply or kUndo
    bool stop = false;       // whether the player gives up after its moves
};

// What a handler saw: records, and a sum over the fields it read.
struct Tally {
    // Equal tallies mean that both handlers met as many records and read fields adding up to the
    // same total. The order of the records does not show in it.
    long long records = 0, sum = 0;
    bool operator==(const Tally&) const = default;
};

// The C++ reader of the demo player's fields, record by record.
void Read(const QoroBaseResponse& op, Tally& t);
// Counts a record before its children and goes down to any depth; a null list ends the branch.
// Read and Walk call each other, because some records carry further records in fields of their
// own.
void Walk(const QoroBaseResponse& op, Tally& t) {
    Read(op, t);
    if (op.ChildOpList)
        for (const ResponsePtr& child : *op.ChildOpList) Walk(*child, t);
}
void ReadCards(const CardArray& cards, Tally& t) {
    if (!cards) return;
    for (const LuaCardDataPtr& card : *cards) t.sum += card->uid + card->pileIndex + card->cardType;
}
void WalkAll(const RecordArray& list, Tally& t) {
    if (list)
        for (const ResponsePtr& r : *list) Walk(*r, t);
}
// Chooses by class name, as the script has to, so that both readers do like work. The casts are
// unchecked and rely on ClassName() matching the real type. A kind not listed adds to records but
// not to sum. Each branch has a twin in the Lua read function that must touch the same fields, or
// main() reports different games.
void Read(const QoroBaseResponse& op, Tally& t) {
    ++t.records;
    const std::string_view kind = op.ClassName();
    if (kind == "QoroRefreshGameViewRes") {
        t.sum += static_cast<const QoroRefreshGameViewRes&>(op).GameData->Seed;
    } else if (kind == "QoroDealTableRes") {
        const auto& r = static_cast<const QoroDealTableRes&>(op);
        if (r.CardDataArray)
            for (const LuaCardDataPtr& card : *r.CardDataArray) {
                // PileExtraData may be null, and the Lua reader tests it in the same way.
                if (card->PileExtraData)
                    for (int i : card->PileExtraData->ParentIndexArr) t.sum += i;
                t.sum += card->pileIndex + card->uid + card->cardInfo.num + card->cardType;
            }
    } else if (kind == "QoroDealBottomRes") {
        const auto& r = static_cast<const QoroDealBottomRes&>(op);
        // The size is added apart from the cards themselves, to match the # operator in the Lua
        // reader; a missing list counts as 0 there and here.
        t.sum += r.CardDataArray ? static_cast<long long>(r.CardDataArray->size()) : 0;
        ReadCards(r.CardDataArray, t);
        if (r.WindmillCard) t.sum += r.WindmillCard->uid + r.WindmillCard->pileIndex;
    } else if (kind == "QoroBuyBottomCardsRes") {
        const auto& r = static_cast<const QoroBuyBottomCardsRes&>(op);
        t.sum += r.Cards ? static_cast<long long>(r.Cards->size()) : 0;
        ReadCards(r.Cards, t);
    } else if (kind == "QoroSupplyCardRes") {
        const auto& r = static_cast<const QoroSupplyCardRes&>(op);
        t.sum += r.CardInfo.num + r.Uid;
    } else if (kind == "QoroUndoSupplyCardRes") {
        const auto& r = static_cast<const QoroUndoSupplyCardRes&>(op);
        t.sum += r.PileIndex + r.Uid;
    } else if (kind == "QoroEliminateCardRes") {
        const auto& r = static_cast<const QoroEliminateCardRes&>(op);
        t.sum += r.Uid + r.RewardScore;
    } else if (kind == "QoroUndoEliminateCardRes") {
        const auto& r = static_cast<const QoroUndoEliminateCardRes&>(op);
        t.sum += r.Uid + r.PileIndex + r.ReduceScore;
    } else if (kind == "QoroChangeChangeChangeCardNumRes") {
        const auto& r = static_cast<const QoroChangeChangeChangeCardNumRes&>(op);
        t.sum += r.Uid + r.Num;
    } else if (kind == "QoroActiveWindmillCardRes") {
        const auto& r = static_cast<const QoroActiveWindmillCardRes&>(op);
        t.sum += r.AllEliminateRewardScore;
        // The streak records pass through Walk, so they and their children count as records too.
        WalkAll(r.StreakResList, t);
    } else if (kind == "QoroUndoActiveWindmillCardRes") {
        const auto& r = static_cast<const QoroUndoActiveWindmillCardRes&>(op);
        t.sum += r.ReduceScore;
        WalkAll(r.UndoStreakResList, t);
    } else if (kind == "QoroRewardStreakBonus") {
        const auto& r = static_cast<const QoroRewardStreakBonus&>(op);
        t.sum += r.AddScore + (r.AddCards ? static_cast<long long>(r.AddCards->size()) : 0);
        ReadCards(r.AddCards, t);
    } else if (kind == "QoroUndoRewardStreakData") {
        const auto& r = static_cast<const QoroUndoRewardStreakData&>(op);
        t.sum += r.ReduceScore;
        if (r.AddCardUids)
            for (int uid : *r.AddCardUids) t.sum += uid;
    } else if (kind == "QoroGameFinishedRes") {
        const auto& r = static_cast<const QoroGameFinishedRes&>(op);
        // Lua can't add a boolean, so its reader turns IsWin into 1 or 0, and this one does the
        // same.
        t.sum += (r.IsWin ? 1 : 0) + r.Star + r.GameWon;
    }
}

// The same reader in Lua, shaped as the demo's player reads.
constexpr const char* kLuaReader = R"(
local records, sum = 0, 0
function tally() return {records, sum} end
local function each(list, fn)
  if list then
    for _, item in ipairs(list) do fn(item) end
  end
end
local read
local function walk(op)
  read(op)
  each(op.ChildOpList, walk)
end
local function cards(list)
  each(list, function(card) sum = sum + card.uid + card.pileIndex + card.cardType end)
end
read = function(op)
  records = records + 1
  local kind = op:ClassName()
  if kind == "QoroRefreshGameViewRes" then
    sum = sum + op.GameData.Seed
  elseif kind == "QoroDealTableRes" then
    each(op.CardDataArray, function(card)
      if card.PileExtraData then
        each(card.PileExtraData.ParentIndexArr, function(i) sum = sum + i end)
      end
      sum = sum + card.pileIndex + card.uid + card.cardInfo.num + card.cardType
    end)
  elseif kind == "QoroDealBottomRes" then
    sum = sum + (op.CardDataArray and #op.CardDataArray or 0)
    cards(op.CardDataArray)
    if op.WindmillCard then
      local windmill = op.WindmillCard
      sum = sum + windmill.uid + windmill.pileIndex
    end
  elseif kind == "QoroBuyBottomCardsRes" then
    sum = sum + (op.Cards and #op.Cards or 0)
    cards(op.Cards)
  elseif kind == "QoroSupplyCardRes" then
    sum = sum + op.CardInfo.num + op.Uid
  elseif kind == "QoroUndoSupplyCardRes" then
    sum = sum + op.PileIndex + op.Uid
  elseif kind == "QoroEliminateCardRes" then
    sum = sum + op.Uid + op.RewardScore
  elseif kind == "QoroUndoEliminateCardRes" then
    sum = sum + op.Uid + op.PileIndex + op.ReduceScore
  elseif kind == "QoroChangeChangeChangeCardNumRes" then
    sum = sum + op.Uid + op.Num
  elseif kind == "QoroActiveWindmillCardRes" then
    sum = sum + op.AllEliminateRewardScore
    each(op.StreakResList, walk)
  elseif kind == "QoroUndoActiveWindmillCardRes" then
    sum = sum + op.ReduceScore
    each(op.UndoStreakResList, walk)
  elseif kind == "QoroRewardStreakBonus" then
    sum = sum + op.AddScore + (op.AddCards and #op.AddCards or 0)
    cards(op.AddCards)
  elseif kind == "QoroUndoRewardStreakData" then
    sum = sum + op.ReduceScore
    each(op.AddCardUids, function(uid) sum = sum + uid end)
  elseif kind == "QoroGameFinishedRes" then
    sum = sum + (op.IsWin and 1 or 0) + op.Star + op.GameWon
  end
end
local constInts = { [6] = 100, [7] = 30, [8] = 5, [9] = 0, [28] = 7, [29] = 6, [30] = 5 }
local constFloats = { [2] = 0.5, [3] = 0.6, [4] = 0.7 }
local function handle(_, response) each(response.ChildOpList, walk) end
GameApi = {
  HandleResponse = walking and handle or function() end,
  GetConstInt = function(_, id) return constInts[id] or 0 end,
  GetConstFloat = function(_, id) return constFloats[id] or 0 end,
  GetConstString = function() return "" end,
}
function play()
  for g, level in ipairs(levels) do
    LuaUtility.RequestCreateGame(level, difficulty, {}, nil)
    LuaUtility.RequestStartGame()
    LuaUtility.RequestShowTable()
    LuaUtility.RequestShowBottom()
    LuaUtility.RequestShowFinish()
    for _, move in ipairs(moves[g]) do
      if move >= 0 then LuaUtility.RequestClickCard(move)
      elseif move == UNDO then LuaUtility.RequestUndo()
      else LuaUtility.RequestClickSupply() end
    end
    if stops[g] then LuaUtility.RequestStopGame(false) end
  end
end
)";

// The demo's rule constants and, when walking, the reader above.
class DemoApi : public IGameApi {
  public:
    // With walking off the handler returns at once, which leaves the cost of playing and
    // delivering. GreedyGames uses it this way to choose moves, and Arg 0 to time empty handlers.
    explicit DemoApi(bool walking) : walking_(walking) {}
    void HandleResponse(const std::shared_ptr<QoroResponse>& response) override {
        if (!walking_) return;
        // Starts at the children, so the response itself is not counted as a record; handle() in
        // the Lua reader does likewise.
        for (const ResponsePtr& top : response->ChildOpList) Walk(*top, tally);
    }
    std::optional<int> GetConstInt(int id) override { return DemoConstInt(id); }
    std::optional<float> GetConstFloat(int id) override { return DemoConstFloat(id); }
    std::string GetConstString(int) override { return {}; }
    Tally tally;

  private:
    bool walking_;
};

// Packs the demo's level files into a store in memory and makes it the source of the shared level
// config. The game benchmarks put a one-level store into that same config, so each demo benchmark
// calls this before it plays. Levels that can't be read or packed end the program with a message,
// as there would be nothing to measure.
void UseDemoLevels() {
    auto files = LevelFolderFiles(DemoLevels());
    if (!files) {
        std::fprintf(stderr, "demo levels: %s\n", files.error().c_str());
        std::exit(1);
    }
    LevelPack pack = PackLevelFiles(*files, false);
    if (!pack.error.empty()) {
        std::fprintf(stderr, "demo levels: %s\n", pack.error.c_str());
        std::exit(1);
    }
    // Clears the config before the new source is set, so that levels taken from the previous store
    // are not carried over.
    LevelDataConfig::Instance().ResetForTests();
    LevelDataConfig::Instance().SetSource(std::make_unique<Store>(std::move(pack.store)));
}

// Goes through the LuaUtility functions that the script calls, in the same order, so what differs
// between the two sides is the way in from Lua.
void Deal(int level) {
    LuaUtility::RequestCreateGame(level, kDifficulty, {}, nullptr);
    LuaUtility::RequestStartGame();
    LuaUtility::RequestShowTable();
    LuaUtility::RequestShowBottom();
    LuaUtility::RequestShowFinish();
}

// The lowest table index that can be taken now, or -1.
int GreedyMove(const BattleRoom& room) {
    const RoomTableData& table = *room.RoomTableData;
    // InTableList need not be in index order, so the whole list is searched for the lowest
    // PileIndex. A card qualifies when it can be triggered, is not held by a lock and goes with
    // the current card.
    int best = -1;
    for (int uid : table.InTableList) {
        BaseCard* card = table.TableDic.at(uid);
        int index = card->PileData()->PileIndex;
        if (card->PileData()->CanTrigger() && !table.IsCardInLock(*card) &&
            GameUtil::CanEliminateCard(card, room.CurrentCard()) && (best < 0 || index < best))
            best = index;
    }
    return best;
}

// The demo's player: the lowest card it can take, else a draw, a move back
// every seventh move, giving up when stuck or after 150 moves.
const std::vector<DemoGame>& GreedyGames() {
    // Played once, on the first call, and then kept. Choosing the moves changes the level source,
    // the bound api and the room, and leaves no api bound, so a benchmark has to call this before
    // it sets up its own.
    static const std::vector<DemoGame> games = [] {
        UseDemoLevels();
        DemoApi api(false);
        IGameApi::Bind(&api);
        std::vector<DemoGame> out;
        // UseDemoLevels has just read this same folder and would have ended the program on an
        // error, so the result is used without a test.
        const std::vector<LevelFile> files = *LevelFolderFiles(DemoLevels());
        for (const LevelFile& file : files) {
            DemoGame game{file.level, {}, false};
            Deal(game.level);
            // Taken after Deal, which creates the room for this level; the reference is not kept
            // for the next one.
            BattleRoom& room = *BattleRoom::Instance();
            // A game leaves this loop in one of three ways: it ends by itself, the player passes
            // 150 turns, or a draw is refused. The last two set stop, so that the replay ends the
            // game with a request instead of leaving it open.
            for (int moves = 1; room.State == GameState::InGame; ++moves) {
                if (moves > 150) {
                    game.stop = true;
                    break;
                }
                if (moves % 7 == 0) {
                    // Noted before it is known whether the undo is accepted, so the replay sends
                    // refused requests too. After a refusal the same turn goes on to a click or a
                    // draw, so turn 7 can leave two entries in moves.
                    game.moves.push_back(kUndo);
                    if (LuaUtility::RequestUndo()) continue;
                }
                if (int index = GreedyMove(room); index >= 0) {
                    game.moves.push_back(index);
                    LuaUtility::RequestClickCard(index);
                    continue;
                }
                // A refused draw is noted as well, as the last move before the player gives up.
                game.moves.push_back(kSupply);
                if (!LuaUtility::RequestClickSupply()) {
                    game.stop = true;
                    break;
                }
            }
            out.push_back(std::move(game));
        }
        IGameApi::Bind(nullptr);
        BattleRoom::ResetForTests();
        return out;
    }();
    return games;
}

// What each side's walking handler saw on its last pass, compared in main.
std::map<std::string, Tally> g_seen;

// Out of line, so that callgrind can count one side's games alone
// (--toggle-collect='*PlayDemoFrom*').
[[gnu::noinline]] void PlayDemoFromCpp(const std::vector<DemoGame>& games) {
    // Sends the moves without looking at the answers, as play() in the Lua reader does. Refused
    // moves were noted too, so the game takes the course it took when the moves were chosen.
    for (const DemoGame& game : games) {
        Deal(game.level);
        for (int move : game.moves) {
            if (move >= 0)
                LuaUtility::RequestClickCard(move);
            else if (move == kUndo)
                LuaUtility::RequestUndo();
            else
                LuaUtility::RequestClickSupply();
        }
        if (game.stop) LuaUtility::RequestStopGame(false);
    }
}

// Arg 1: handlers walking every response as the demo's player; 0: empty handlers.
void BM_DemoFromCpp(benchmark::State& state) {
    // Comes first because on its first call it binds an api of its own and then clears the
    // binding. The level source is set again afterwards, since another benchmark may have run in
    // between.
    const auto& games = GreedyGames();
    UseDemoLevels();
    DemoApi api(state.range(0) != 0);
    IGameApi::Bind(&api);
    for (auto _ : state) {
        // Cleared on each pass, so what is left after the loop is the tally of one whole round of
        // games.
        api.tally = {};
        PlayDemoFromCpp(games);
    }
    if (state.range(0)) g_seen["cpp"] = api.tally;
    IGameApi::Bind(nullptr);
    BattleRoom::ResetForTests();
}

[[gnu::noinline]] void PlayDemoFromLua(const lua::Function& play) { play.Call(); }

void BM_DemoFromLua(benchmark::State& state) {
    const auto& games = GreedyGames();
    UseDemoLevels();
    LuaEnv env;
    LuaBindings::BindAll(env.L());
    // Three lists with one entry per game, in the same order: the script goes through levels and
    // uses the position it has reached to index moves and stops.
    std::vector<int> levels;
    std::vector<std::vector<int>> moves;
    std::vector<bool> stops;
    for (const DemoGame& g : games) {
        levels.push_back(g.level);
        moves.push_back(g.moves);
        stops.push_back(g.stop);
    }
    env.SetGlobal("levels", levels);
    env.SetGlobal("moves", moves);
    env.SetGlobal("stops", stops);
    env.SetGlobal("difficulty", kDifficulty);
    env.SetGlobal("UNDO", kUndo);
    // Has to be set before the chunk runs, because the script picks its handler once, while it
    // builds GameApi. The other globals are read later, when play() runs.
    env.SetGlobal("walking", state.range(0) != 0);
    env.DoString(kLuaReader);
    LuaGameApi api(env.Global<lua::Table>("GameApi"));
    IGameApi::Bind(&api);
    lua::Function play = env.Global<lua::Function>("play");
    lua::Function tally = env.Global<lua::Function>("tally");
    // The script's counters run on over all passes and are not reset, so each pass is the
    // difference from the one before. With 40 records a pass, the third ends at 120, and 120 - 80
    // gives 40 again, which can be compared with the C++ tally of one pass.
    Tally before;
    for (auto _ : state) {
        PlayDemoFromLua(play);
        // Returns the record count and the sum, in that order. With empty handlers both stay 0 and
        // are not stored.
        auto seen = tally.Call<std::vector<long long>>();
        Tally after{seen.at(0), seen.at(1)};
        if (state.range(0)) g_seen["lua"] = {after.records - before.records, after.sum - before.sum};
        before = after;
    }
    IGameApi::Bind(nullptr);
    BattleRoom::ResetForTests();
}

// The argument becomes part of the name, as in BM_DemoFromCpp/1, and main() looks the results up
// by it.
BENCHMARK(BM_DemoFromCpp)->Arg(1)->Arg(0);
BENCHMARK(BM_DemoFromLua)->Arg(1)->Arg(0);

}  // namespace

int main(int argc, char** argv) {
    // Interleaved repetitions even under a filter: a game is long enough for
    // a busy moment of the machine to hit one side only.
    std::vector<char*> args(argv, argv + argc);
    bool chosen = false;
    // A repetition count given on the command line wins, and then the interleaving option is left
    // to the caller as well.
    for (int i = 1; i < argc; ++i) chosen |= std::string_view(argv[i]).starts_with("--benchmark_repetitions");
    // Named strings, because args holds plain pointers into them and they must last until the run
    // is over.
    std::string repetitions = "--benchmark_repetitions=5",
                interleave = "--benchmark_enable_random_interleaving=true";
    if (!chosen && argc > 1) args.insert(args.end(), {repetitions.data(), interleave.data()});
    platform::PlayerPrefs::Reset();
    qorobench::RatioReporter reporter;
    qorobench::RunInterleaved(static_cast<int>(args.size()), args.data(), reporter);
    // Compared only if both walking benchmarks ran, which a filter may prevent. A mismatch ends
    // the program with status 1 before any ratio is printed, since times of different games would
    // say nothing about the bridge.
    if (g_seen.contains("cpp") && g_seen.contains("lua") && !(g_seen["cpp"] == g_seen["lua"])) {
        std::fprintf(stderr, "the handlers saw different games: C++ %lld records, sum %lld; Lua %lld records, sum %lld\n",
                     g_seen["cpp"].records, g_seen["cpp"].sum, g_seen["lua"].records, g_seen["lua"].sum);
        return 1;
    }
    reporter.Ratio("facade_call_vs_bare_cfunction", "BM_FacadeCall/", "BM_BareCFunction/", "<=1.25");
    reporter.Ratio("facade_two_strings_vs_bare", "BM_FacadeTwoStrings/", "BM_BareTwoStrings/", "<=1.25");
    reporter.Ratio("facade_numbers_vs_bare", "BM_FacadeNumbers/", "BM_BareNumbers/", "<=1.25");
    reporter.Ratio("facade_object_vs_bare", "BM_FacadeObject/", "BM_BareObject/", "<=1.25");
    reporter.Ratio("game_lua_vs_cpp", "BM_GameFromLua/", "BM_GameFromCpp/", "<=1.3");
    reporter.Ratio("demo_walking_lua_vs_cpp", "BM_DemoFromLua/1", "BM_DemoFromCpp/1", "<=1.3");
    reporter.Ratio("demo_empty_lua_vs_cpp", "BM_DemoFromLua/0", "BM_DemoFromCpp/0", "<=1.2");
    benchmark::Shutdown();
    return 0;
}
