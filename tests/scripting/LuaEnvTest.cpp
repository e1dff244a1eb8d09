/*
 * Checks the script environment from the inside, by running short Lua snippets and reading back
 * results, globals or error texts. The first tests cover what scripts can reach: the libraries,
 * text chunks and modules found through preload and the host's loaders. The later ones cover
 * limits: the collector mode, the memory ceiling and the stop request that interrupts running
 * scripts. That stop request is process-wide state, so tests that use a bare environment reset it
 * before they expect a script to run to its end again. The last test takes the same stop through
 * the application and its quit.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "LuaHostTest.h"
#include "LuaTest.h"
#include "framework/GameApp.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

namespace {

// Absent functions are as much a part of the contract as present ones. The two searchers left are
// preload and the host's loaders, so require has no path to the file system of its own.
TEST(LuaEnvTest, ScriptsGetOnlyTheListedLibraries) {
    LuaEnv env;
    for (const char* check : {"io == nil", "debug == nil", "dofile == nil", "loadfile == nil",
                              "os.execute == nil", "os.getenv == nil", "os.remove == nil", "os.exit == nil",
                              "package.loadlib == nil", "package.path == nil", "package.cpath == nil",
                              "#package.searchers == 2", "type(os.time()) == 'number'",
                              "type(os.clock()) == 'number'", "os.date('!%Y', 0) == '1970'",
                              "string.format('%d', 3) == '3'", "table.concat({1, 2}) == '12'",
                              "math.type(1) == 'integer'", "utf8.char(72) == 'H'",
                              "coroutine.wrap(function() coroutine.yield(1) end)() == 1",
                              "load('return 1')() == 1"}) {
        EXPECT_TRUE(Eval<bool>(env, check)) << check;
    }
}

TEST(LuaEnvTest, BinaryChunksAreRefused) {
    LuaEnv env;
    env.DoString("dumped = string.dump(function() return 1 end)");
    // Modes 'b' and 'bt' ask for binary chunks outright and are refused all the same. The last
    // form feeds the chunk through a reader function, which clears the global so that its second
    // call returns nil and ends the input; that is why dumped is built anew after the loop.
    for (const char* load : {"load(dumped)", "load(dumped, 'x', 'b')", "load(dumped, 'x', 'bt', {})",
                             "load(function() local d = dumped dumped = nil return d end)"}) {
        EXPECT_TRUE(Eval<bool>(env, std::string("select(2, ") + load + "):find('binary') ~= nil")) << load;
    }
    env.DoString("dumped = string.dump(function() return 1 end)");
    auto dumped = env.Global<std::string>("dumped");
    EXPECT_THROW(env.DoString(dumped), ScriptError);
}

TEST(LuaEnvTest, RequireAsksPreloadThenTheLoadersInOrder) {
    LuaEnv env;
    std::map<std::string, std::string> files = {{"app/main.lua", "return {name = 'main'}"},
                                                {"app/broken.lua", "return {"},
                                                {"app/fails.lua", "error('at load')"}};
    std::string asked;
    // This loader only records the name it was asked for and declines, which sends require on to
    // the next one. The record thus also shows whether a later require reached the loaders at all.
    env.AddLoader([&](std::string& name) -> std::optional<std::string> {
        asked += name + ";";
        return std::nullopt;
    });
    env.AddLoader([&](std::string& name) -> std::optional<std::string> {
        for (char& c : name)
            if (c == '.') c = '/';
        // The name is taken by reference, so the change reaches the caller: app.main becomes
        // app/main.lua, which require returns as its second value and which error messages use as
        // the chunk's name.
        name += ".lua";
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    });
    env.DoString("main, where = require('app.main')");
    EXPECT_EQ(Eval<std::string>(env, "main.name"), "main");
    EXPECT_EQ(env.Global<std::string>("where"), "app/main.lua");  // the name as the loader left it
    EXPECT_EQ(asked, "app.main;");
    EXPECT_TRUE(Eval<bool>(env, "require('app.main') == package.loaded['app.main']"));
    EXPECT_EQ(asked, "app.main;");  // answered from the module cache

    EXPECT_NE(ErrorOf(env, "require('nothing')").find("no module 'nothing' in the host's loaders"),
              std::string::npos);
    // A syntax error is reported under the name given to require, while the runtime error below
    // carries the file name and line.
    EXPECT_NE(ErrorOf(env, "require('app.broken')").find("error loading module 'app.broken'"), std::string::npos);
    EXPECT_NE(ErrorOf(env, "require('app.fails')").find("app/fails.lua:1: at load"), std::string::npos);
}

int OpenAnswer(lua_State* L) {
    lua_pushinteger(L, 42);
    return 1;
}

// The collector is generational, and the frame step puts it back after a script switched it.
TEST(LuaEnvTest, TheCollectorStaysGenerational) {
    LuaEnv env;
    // Both collectgarbage and lua_gc return the mode that was in force before the call, so the
    // probe itself switches the collector to incremental. The next line therefore finds LUA_GCINC,
    // and only after Tick does the same call report LUA_GCGEN.
    EXPECT_EQ(Eval<std::string>(env, "collectgarbage('incremental')"), "generational");
    EXPECT_EQ(lua_gc(env.L(), LUA_GCINC, 0, 0, 0), LUA_GCINC);  // still switched
    env.Tick();
    EXPECT_EQ(lua_gc(env.L(), LUA_GCINC, 0, 0, 0), LUA_GCGEN);
}

// Scripts that allocate without end meet the state's memory limit as an error
// they can catch, and the state goes on working.
TEST(LuaEnvTest, AllocationPastTheMemoryLimitFailsAsAnErrorScriptsCatch) {
    constexpr long long kLimit = 16LL << 20;
    // The limit is static and read when an environment is made: env keeps its 16 MiB although the
    // setting goes back to the default, by way of 0, right after. Putting it back at once keeps
    // the small limit from reaching other tests.
    LuaEnv::SetMemoryLimit(kLimit);
    LuaEnv env;
    LuaEnv::SetMemoryLimit(0);
    EXPECT_EQ(LuaEnv::MemoryLimit(), LuaEnv::kDefaultMemoryLimit);
    // The first and third scripts creep up to the limit in small steps, while the second asks for
    // 1 GiB in one request, far past 16 MiB.
    for (const char* grow : {"local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 100) .. i end",
                             "local s = string.rep('x', 1 << 30)",
                             "local t = {} for i = 1, 1e9 do t[#t + 1] = {i} end"}) {
        SCOPED_TRACE(grow);
        env.DoString(std::string("local ok, err = pcall(function() ") + grow + " end) caught = not ok and err");
        EXPECT_EQ(env.Global<std::string>("caught"), "not enough memory");
        EXPECT_LE(env.memoryInUse(), static_cast<size_t>(kLimit));
        // 1000 bytes plus one make 1001, which shows that the state can still allocate after the
        // failure.
        EXPECT_TRUE(Eval<bool>(env, "#table.concat({string.rep('y', 1000), 'z'}) == 1001"));
    }
}

TEST(LuaEnvTest, BuiltinsArePreloaded) {
    LuaEnv env;
    env.AddBuiltin("answer", OpenAnswer);
    // The opener runs on require, and the value it pushed, 42, becomes the module.
    EXPECT_EQ(Eval<int>(env, "require('answer')"), 42);
}

// A stop asked for by a signal ends any script that runs, however it loops.
TEST(LuaEnvTest, AStopRequestEndsEndlessScripts) {
    LuaEnv env;
    env.DoString("for i = 1, 200000 do end");  // no stop asked: a long loop runs to its end
    // The request stays pending through the whole loop, so each script below starts with it
    // already set, and an error that ends one script does not use it up.
    platform::Application::RequestStopFromSignal();
    for (const char* spin : {
             "while true do end",
             "local t = {} while true do t[#t % 7 + 1] = tostring(#t) end",
             "coroutine.wrap(function() while true do end end)()",
             // A script that catches the error is stopped at its next step.
             "while true do pcall(function() while true do end end) end",
             "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
             "local function f() return f() end f()",
         }) {
        EXPECT_NE(ErrorOf(env, spin).find("the program is quitting"), std::string::npos) << spin;
    }
    platform::Application::Reset();
    EXPECT_EQ(Eval<int>(env, "(function() local n = 0 for i = 1, 200000 do n = n + 1 end return n end)()"),
              200000);
}

// The request lands while the script runs, on its thread, as a signal does
// (the host sends every signal on to the thread that runs the scripts).
int RequestStop(lua_State*) {
    platform::Application::RequestStopFromSignal();
    return 0;
}

TEST(LuaEnvTest, AStopRequestedWhileAScriptRunsEndsIt) {
    LuaEnv env;
    lua_register(env.L(), "requestStop", RequestStop);
    // The third script creates its coroutine before the stop is requested and resumes it after, so
    // a coroutine that already existed must notice the stop too.
    for (const char* spin : {"requestStop() while true do end",
                             "coroutine.wrap(function() requestStop() while true do end end)()",
                             "local co = coroutine.create(function() while true do end end) requestStop() "
                             "coroutine.resume(co) while true do end"}) {
        EXPECT_NE(ErrorOf(env, spin).find("the program is quitting"), std::string::npos) << spin;
        // Clearing the request here makes the next script start with none pending, so it is again
        // stopped by the one it raises itself.
        platform::Application::Reset();
    }
    EXPECT_EQ(Eval<int>(env, "(function() local n = 0 for i = 1, 200000 do n = n + 1 end return n end)()"),
              200000);
}

// Through the host: the endless Update ends, then the quit runs the scripts'
// Exit in full and closes the environment, the stop still pending.
struct LuaEnvStopTest : hosttest::HostTest {};

TEST_F(LuaEnvStopTest, AStopEndsAnEndlessUpdateAndTheQuitStillRunsExit) {
    Content(hosttest::Zip({{"app/main.lua", R"(
function Update() if spin then while true do end end end
function Exit()
  local n = 0
  for i = 1, 100000 do n = n + 1 end
  LuaUtility.Log(1, 'exit counted ' .. n)
end
)"}}));
    AppServices::Get().scriptHost = &Host();
    auto* go = platform::GameObject::Create("App");
    // The object stays inactive while the component is added, so IsEncryipt is set before the
    // activation.
    go->SetActive(false);
    auto* app = go->AddComponent<GameApp>();
    app->IsEncryipt = false;
    go->SetActive(true);
    EzDebug::SetLogger(&log);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(app->IsPlay());

    Env().DoString("spin = true");
    platform::Application::RequestStopFromSignal();
    // Update loops forever once spin is true, so this call returns only because the pending stop
    // ends the script.
    Frame();
    EXPECT_TRUE(log.Has("the program is quitting"));
    engine->Quit();
    // The count is logged after the loop, so finding 100000 proves that Exit was not cut short by
    // the stop, which nothing has reset.
    EXPECT_TRUE(log.Has("exit counted 100000"));
    EXPECT_EQ(Host().Env(), nullptr);
}

}  // namespace
