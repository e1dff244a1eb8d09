// The cost of the scripting bridge: one facade call from Lua against a bare C
// function in the same state, and a whole game driven from Lua against the
// same game driven from C++. Prints both ratios after the runs, as RATIO lines.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RatioReporter.h"
#include "framework/FileUtility.h"
#include "game/cards/BaseCard.h"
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

constexpr int kCalls = 1000;

int Bare(lua_State* L) {
    lua_pushboolean(L, 0);
    return 1;
}

void LoopOf(benchmark::State& state, const char* callee) {
    LuaEnv env;
    LuaBindings::BindAll(env.L());
    lua_register(env.L(), "bare", Bare);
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
    if (!lua_isnil(L, 1)) {
        lua::Box* box = nullptr;
        o = lua::detail::Unbox<platform::Object>(L, 1, box);
        if (!box->alive()) o = nullptr;
    }
    lua_pushboolean(L, LuaUtility::IsObjectNull(o));
    return 1;
}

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
    env.DoString(std::string("function loop(n) local f = ") + callee + " for _ = 1, n do f(" + args + ") end end");
    lua::Function loop = env.Global<lua::Function>("loop");
    for (auto _ : state) loop.Call(kCalls);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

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
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k <= r; ++k, ++id) {
                CardData c;
                c.id = id;
                c.cardPos = {-300.0f + 100.0f * static_cast<float>(k) + 50.0f * static_cast<float>(rows - r),
                             300.0f - 60.0f * static_cast<float>(r)};
                c.positive = r == rows - 1;
                if (r + 1 < rows) c.father = {id + r + 1, id + r + 2};
                level.cardArr.push_back(c);
            }
        std::string json = level.ToJson();
        auto packed =
            *platform::LzfCompress(std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
        bytes_.assign(FileUtility::fileHead.begin(), FileUtility::fileHead.end());
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        put32(1);
        put32(static_cast<uint32_t>(packed.size()));
        bytes_.insert(bytes_.end(), packed.begin(), packed.end());
    }
    void Load(Done done) override {
        std::span<const uint8_t> span(bytes_);
        done(&span);
    }

  private:
    std::vector<uint8_t> bytes_;
};

// Clicks over the table and draws, as a simple player would.
const std::vector<int> kMoves = [] {
    std::vector<int> moves;
    for (int i = 0; i < 40; ++i) moves.push_back(i % 5 == 4 ? -1 : (i * 7) % 28);
    return moves;
}();

struct NullApi : IGameApi {
    void HandleResponse(const std::shared_ptr<QoroResponse>&) override {}
    std::optional<int> GetConstInt(int) override { return 1; }
    std::optional<float> GetConstFloat(int) override { return 1; }
    std::string GetConstString(int) override { return {}; }
};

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
    IGameApi::Bound()->HandleResponse(
        std::make_shared<QoroResponse>(BattleRoom::Instance()->OnClickEndGame()));
}

void BM_GameFromCpp(benchmark::State& state) {
    LevelDataConfig::Instance().SetSource(std::make_unique<Store>());
    NullApi api;
    IGameApi::Bind(&api);
    for (auto _ : state) PlayFromCpp();
    IGameApi::Bind(nullptr);
    BattleRoom::ResetForTests();
}

void BM_GameFromLua(benchmark::State& state) {
    LevelDataConfig::Instance().SetSource(std::make_unique<Store>());
    LuaEnv env;
    LuaBindings::BindAll(env.L());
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
    LuaGameApi api(env.Global<lua::Table>("GameApi"));
    IGameApi::Bind(&api);
    lua::Function play = env.Global<lua::Function>("play");
    for (auto _ : state) play.Call();
    IGameApi::Bind(nullptr);
    BattleRoom::ResetForTests();
}

BENCHMARK(BM_GameFromCpp);
BENCHMARK(BM_GameFromLua);

}  // namespace

int main(int argc, char** argv) {
    // Interleaved repetitions even under a filter: a game is long enough for
    // a busy moment of the machine to hit one side only.
    std::vector<char*> args(argv, argv + argc);
    bool chosen = false;
    for (int i = 1; i < argc; ++i) chosen |= std::string_view(argv[i]).starts_with("--benchmark_repetitions");
    std::string repetitions = "--benchmark_repetitions=5",
                interleave = "--benchmark_enable_random_interleaving=true";
    if (!chosen && argc > 1) args.insert(args.end(), {repetitions.data(), interleave.data()});
    platform::PlayerPrefs::Reset();
    qorobench::RatioReporter reporter;
    qorobench::RunInterleaved(static_cast<int>(args.size()), args.data(), reporter);
    reporter.Ratio("facade_call_vs_bare_cfunction", "BM_FacadeCall/", "BM_BareCFunction/", "<=1.25");
    reporter.Ratio("facade_two_strings_vs_bare", "BM_FacadeTwoStrings/", "BM_BareTwoStrings/", "<=1.25");
    reporter.Ratio("facade_numbers_vs_bare", "BM_FacadeNumbers/", "BM_BareNumbers/", "<=1.25");
    reporter.Ratio("facade_object_vs_bare", "BM_FacadeObject/", "BM_BareObject/", "<=1.25");
    reporter.Ratio("game_lua_vs_cpp", "BM_GameFromLua/", "BM_GameFromCpp/", "<=1.3");
    benchmark::Shutdown();
    return 0;
}
