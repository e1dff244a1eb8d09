/*
 * Exercises the C++ side's calls into the script's GameApi table, both queries that return a
 * constant and the handing over of responses. Each test defines the table in Lua first and then
 * wraps it in a LuaGameApi, so the wrapper is built from whatever the global holds at that moment.
 * Results come back as optionals, with nil as the empty one, and failures arrive as ScriptError.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LuaTest.h"
#include "game/response/QoroResponse.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaGameApi.h"

namespace {

using QoroGame::QoroResponse;

struct LuaGameApiTest : testing::Test {
    LuaEnv env;
    // The bindings must be in place before a response is handed over, as scripts then read its
    // fields, such as ResultCode.
    void SetUp() override { LuaBindings::BindAll(env.L()); }
    LuaGameApi Api() { return LuaGameApi(env.Global<lua::Table>("GameApi")); }
};

// The function is looked up at each call, through the table's metatable as a script class has it.
TEST_F(LuaGameApiTest, CallsGoToTheFunctionTheTableHasAtTheTime) {
    env.DoString(R"(
local Api = {}
Api.__index = Api
function Api:GetConstInt(id) return self.base + id end
function Api:GetConstFloat(id) return id / 4 end
function Api:GetConstString(id) return 'c' .. id end
function Api:HandleResponse(r) self.last = r end
GameApi = setmetatable({base = 100}, Api)
)");
    LuaGameApi api = Api();
    // The result 106 is the table's base of 100 plus 6, which shows that the table itself is
    // passed as self.
    EXPECT_EQ(api.GetConstInt(6), 106);
    EXPECT_FLOAT_EQ(api.GetConstFloat(3).value_or(0), 0.75f);
    EXPECT_EQ(api.GetConstString(28), "c28");
    auto response = std::make_shared<QoroResponse>();
    response->ResultCode = 7;
    api.HandleResponse(response);
    EXPECT_EQ(Eval<int>(env, "GameApi.last.ResultCode"), 7);
    // This puts the function on the table itself, where it hides the one found through the
    // metatable. The wrapper made earlier must now return -6, so it cannot have kept the old
    // function.
    env.DoString("function GameApi:GetConstInt(id) return -id end");
    EXPECT_EQ(api.GetConstInt(6), -6);
    // Returning nothing and returning nil both count as no value and give an empty optional, not
    // an error.
    env.DoString("function GameApi:GetConstInt(id) end function GameApi:GetConstFloat(id) return nil end");
    EXPECT_EQ(api.GetConstInt(6), std::nullopt);
    EXPECT_EQ(api.GetConstFloat(3), std::nullopt);
}

TEST_F(LuaGameApiTest, AMissingOrBrokenFunctionIsAScriptError) {
    struct Case {
        const char* api;
        const char* error;  // a part of the message
    };
    // The cases follow a call from start to end: the field is missing, is no function, its lookup
    // raises, the function raises, and the result has the wrong type.
    for (Case c : {Case{"{}", "no such function GetConstInt"},
                   Case{"{GetConstInt = 3}", "bad table field: function expected, got number"},
                   Case{"setmetatable({}, {__index = function() error('lookup broke') end})", "lookup broke"},
                   Case{"{GetConstInt = function() error('inside broke') end}", "inside broke"},
                   Case{"{GetConstInt = function() return 'x' end}", "bad result of a Lua function"}}) {
        env.DoString(std::string("GameApi = ") + c.api);
        LuaGameApi api = Api();
        try {
            api.GetConstInt(1);
            ADD_FAILURE() << c.api;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.api << ": " << e.what();
        }
        // Every failure must leave the Lua stack empty, as it was before; leftovers would pile up
        // with each failed call.
        EXPECT_EQ(lua_gettop(env.L()), 0) << c.api;
    }
}

// A box holds its response until the collector takes it; handing responses
// over runs the collector often enough that the game's records go back soon.
TEST_F(LuaGameApiTest, AResponseTheScriptDropsIsReleasedWithinAFewGamesOfResponses) {
    env.DoString("GameApi = {HandleResponse = function(self, r) self.n = (self.n or 0) + 1 end}");
    LuaGameApi api = Api();
    auto response = std::make_shared<QoroResponse>();
    // The weak pointer watches the first response without keeping it alive. Once the test's own
    // pointer is reset, only what the script side holds can delay its release.
    std::weak_ptr<QoroResponse> dropped = response;
    api.HandleResponse(response);
    response.reset();
    int more = 0;
    for (; more < 1000 && !dropped.expired(); ++more) api.HandleResponse(std::make_shared<QoroResponse>());
    EXPECT_TRUE(dropped.expired()) << "still held after " << more << " more responses";
    // One response was sent before the loop and more inside it, so with 40 more the script must
    // have counted 41: none was lost while the collector ran.
    EXPECT_EQ(Eval<int>(env, "GameApi.n"), more + 1);
}

}  // namespace
