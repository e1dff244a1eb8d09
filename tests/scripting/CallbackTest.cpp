/*
 * Checks Lua functions and tables held by C++: calling them, releasing them and using them after
 * their state has closed. Scripts hand functions to Keep and Hook, which store them in the
 * fixture, and a weak table shows whether Lua still has the function alive. Calls belong to the
 * main thread, while a release from another thread waits for the next tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "LuaTest.h"

namespace {

struct CallbackTest : ::testing::Test {
    std::unique_ptr<LuaEnv> env = std::make_unique<LuaEnv>();
    lua::Function kept;
    std::function<int(int)> hook;
    void SetUp() override {
        lua_State* L = env->L();
        lua::Def(L, "Keep", [this](lua::Function f) { kept = f; });
        lua::Def(L, "Hook", [this](std::function<int(int)> f) { hook = std::move(f); });
        // The returned closure keeps its own copy of `base`, so Adder(5)(2) gives 7 after Adder
        // has returned.
        lua::Def(L, "Adder", [](int base) { return std::function<int(int)>([base](int x) { return base + x; }); });
        // `fn` is watched through a weak table: it disappears once nothing holds it.
        env->DoString("watch = setmetatable({}, {__mode = 'k'})"
                      "function held() collectgarbage() collectgarbage() return next(watch) ~= nil end");
    }
    bool Held() { return Eval<bool>(*env, "held()"); }
};

TEST_F(CallbackTest, CallbacksCrossBothWays) {
    env->DoString("Hook(function(x) return x * 10 end)");
    EXPECT_EQ(hook(4), 40);
    EXPECT_EQ(Eval<int>(*env, "Adder(5)(2)"), 7);
    env->DoString("Keep(function(a, b) return a .. b end)");
    EXPECT_EQ(kept.Call<std::string>("x", 3), "x3");
    env->DoString("coroutine.wrap(function() Keep(function() return 'from a coroutine' end) end)()");
    EXPECT_EQ(kept.Call<std::string>(), "from a coroutine");
    env->DoString("Hook(nil)");
    EXPECT_FALSE(hook);
}

TEST_F(CallbackTest, TheReferenceIsReleasedWithTheLastCopy) {
    env->DoString("local fn = function() end  watch[fn] = true  Keep(fn)");
    EXPECT_TRUE(Held());
    lua::Function copy = kept;
    // `copy` still refers to the function, so clearing one of two holders must not release it.
    kept = {};
    EXPECT_TRUE(Held());
    copy = {};
    EXPECT_FALSE(Held());
}

TEST_F(CallbackTest, AReleaseOffTheMainThreadWaitsForTheTick) {
    env->DoString("local fn = function() end  watch[fn] = true  Keep(fn)");
    // The reference is moved into the thread so that its last holder dies there; join ends the
    // thread before the check.
    std::thread([f = std::move(kept)]() mutable { f = {}; }).join();
    EXPECT_TRUE(Held());
    env->Tick();
    EXPECT_FALSE(Held());
}

TEST_F(CallbackTest, ACallOffTheMainThreadIsRefused) {
    env->DoString("Keep(function() end)");
    bool refused = false;
    std::thread([&] {
        // Caught inside the thread, since an exception leaving a thread's function ends the
        // program.
        try {
            kept.Call();
        } catch (const std::logic_error&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
}

TEST_F(CallbackTest, ACallbackOfAClosedStateDoesNothing) {
    env->DoString("Keep(function() return 5 end)  Hook(function(x) return x end)");
    auto table = env->Global<lua::Table>("watch");
    // Closes the state while C++ still holds a function, a hook and a table. Calls and reads then
    // give 0, and writes and releases, even from another thread, must do nothing.
    env.reset();
    EXPECT_EQ(kept.Call<int>(), 0);
    EXPECT_EQ(hook(3), 0);
    EXPECT_EQ(table.Get<int>("x"), 0);
    table.Set("x", 1);
    std::thread([f = std::move(kept)]() mutable { f = {}; }).join();
    kept = {};
    hook = {};
}

TEST_F(CallbackTest, TablesReadAndWriteThroughMetamethods) {
    env->DoString("base = {greet = 'hi'}  t = setmetatable({}, {__index = base})");
    auto t = env->Global<lua::Table>("t");
    EXPECT_EQ(t.Get<std::string>("greet"), "hi");
    t.Set(1, "one");
    EXPECT_EQ(Eval<std::string>(*env, "t[1]"), "one");
    env->DoString("strict = setmetatable({}, {__index = function(_, k) error('no ' .. k, 0) end})");
    // The error raised by the metamethod must reach C++ as an exception, not as a default value.
    EXPECT_THROW(env->Global<lua::Table>("strict").Get<int>("x"), ScriptError);
}

}  // namespace
