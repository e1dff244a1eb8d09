/*
 * Sends errors across the border between C++ and Lua in both directions and checks what arrives on
 * the other side. SetUp gives the scripts three C++ functions: one that throws, one that calls
 * back into Lua and one that takes a checked integer. The tests compare message texts and watch
 * two balances: the count of live C++ objects, read in TearDown, and the height of the Lua stack.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LuaTest.h"

namespace {

int g_alive = 0;  // Tracked objects not yet destroyed

struct Tracked {
    Tracked() { ++g_alive; }
    // Copies count too, so the total returns to zero only if every copy is destroyed as well.
    Tracked(const Tracked&) { ++g_alive; }
    ~Tracked() { --g_alive; }
};

struct ErrorTest : ::testing::Test {
    LuaEnv env;
    void SetUp() override {
        // The counter is global, so a leak in one test would otherwise carry over into the next.
        g_alive = 0;
        lua_State* L = env.L();
        // Heap-owning locals and arguments: a skipped destructor shows as a leak or a count.
        lua::Def(L, "Throw", [](const std::string& text, std::vector<int> list) {
            Tracked t;
            std::string local = text + std::string(100, '!');
            // Cut back to the caller's length: 'boom' returns as 'boom', while the longer string
            // is still alive during the throw.
            if (!list.empty()) throw std::runtime_error(local.substr(0, text.size()));
            return 1;
        });
        lua::Def(L, "CallBack", [](lua::Function f) {
            Tracked t;
            std::string local(100, 'x');
            f.Call(local);
        });
        lua::Def(L, "Twice", [](int n) { return 2 * n; });
    }
    void TearDown() override { EXPECT_EQ(g_alive, 0); }
};

TEST_F(ErrorTest, ACppThrowBecomesALuaError) {
    env.DoString("ok, msg = pcall(Throw, 'boom', {1})");
    EXPECT_FALSE(env.Global<bool>("ok"));
    // pcall calls Throw directly, so no Lua line is the caller and the message has no position.
    EXPECT_EQ(env.Global<std::string>("msg"), "boom");
    env.DoString("ok, msg = pcall(function() Throw('boom', {1}) end)");
    EXPECT_EQ(env.Global<std::string>("msg"), "[string \"chunk\"]:1: boom");  // where the script called
    EXPECT_EQ(Eval<int>(env, "Throw('fine', {})"), 1);
}

TEST_F(ErrorTest, ALuaErrorInsideACallbackCrossesBackAsALuaError) {
    env.DoString("ok, msg = pcall(CallBack, function(s) error('inner ' .. #s) end)");
    EXPECT_FALSE(env.Global<bool>("ok"));
    // The 100 is the length of the string CallBack passes in.
    EXPECT_NE(env.Global<std::string>("msg").find("inner 100"), std::string::npos);
}

TEST_F(ErrorTest, ALuaErrorBecomesAScriptError) {
    lua_State* L = env.L();
    try {
        env.DoString("local function f() error('bad thing') end f()");
        FAIL() << "no ScriptError";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "[string \"chunk\"]:1: bad thing");
        EXPECT_NE(e.traceback().find("stack traceback"), std::string::npos);
        EXPECT_NE(e.traceback().find("in local 'f'"), std::string::npos);
    }
    // A caught error must leave nothing on the stack.
    EXPECT_EQ(lua_gettop(L), 0);

    struct Case {
        const char* code;
        const char* message;
    };
    for (const Case& c : {Case{"error({})", "(error object is a table value)"},
                          Case{"error(setmetatable({}, {__tostring = function() return 'custom' end}))", "custom"},
                          Case{"error(42)", "42"},
                          Case{"x = = 1", "[string \"chunk\"]:1: unexpected symbol near '='"},
                          Case{"Twice('x')", "[string \"chunk\"]:1: bad argument #1 to 'Twice' (integer expected, got string)"},
                          Case{"Twice(1, 2)", "[string \"chunk\"]:1: too many arguments to 'Twice' (expected 1, got 2)"},
                          Case{"Twice()", "[string \"chunk\"]:1: bad argument #1 to 'Twice' (integer expected, got no value)"}}) {
        EXPECT_EQ(ErrorOf(env, c.code), c.message) << c.code;
        EXPECT_EQ(lua_gettop(L), 0) << c.code;
    }
    EXPECT_EQ(Eval<int>(env, "Twice(2, nil)"), 4);  // extra nils are let through
}

TEST_F(ErrorTest, AFunctionErrorOrABadResultIsAScriptError) {
    // Level 0 keeps the position out of the message.
    env.DoString("function fail() error('nope', 0) end  function word() return {} end");
    auto fail = env.Global<lua::Function>("fail");
    EXPECT_THROW(fail.Call(), ScriptError);
    auto word = env.Global<lua::Function>("word");
    try {
        // The call itself succeeds; turning the returned table into a string is what fails.
        word.Call<std::string>();
        FAIL() << "no ScriptError";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "bad result of a Lua function: string expected, got table");
    }
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

}  // namespace
