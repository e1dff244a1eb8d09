/*
 * Exercises the Lua bindings for list rows, a loop list and a pointer handler against a running
 * engine. The fixtures bind the UI family and then the list family into a fresh script state, put
 * components on a test object and publish them as Lua globals; the tests then run Lua snippets and
 * check the outcome from C++ or through Eval. Script failures show up either as text from ErrorOf
 * or in a logger that keeps errors. Teardown drops the script state before the engine, so what Lua
 * holds is let go while the engine still exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ui/PointerFixture.h"
#include "LuaTest.h"
#include "framework/EzDebug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "scripting/BindLists.h"
#include "scripting/BindUi.h"
#include "ui/EventHandler.h"
#include "ui/LuaItem.h"
#include "ui/LuaLoopList.h"

using namespace platform;

// One row object carries both the injector and the item under test. Members are built in
// declaration order, so the engine exists before the script state does.
struct BindListsTest : ::testing::Test {
    struct Capture : ILogger {
        std::vector<std::string> errors;
        void Log(const std::string& m, const std::string&, LogType t) override {
            if (t == LogType::Error || t == LogType::Exception) errors.push_back(m);
        }
        void Release() override {}
    };
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
    std::unique_ptr<LuaEnv> env = std::make_unique<LuaEnv>();
    Capture log;
    GameObject* go = nullptr;
    LuaInjector* inj = nullptr;
    LuaItem* item = nullptr;

    void SetUp() override {
        EzDebug::SetLogger(&log);
        BindUi(env->L());
        BindLists(env->L());
        go = GameObject::CreateWith<RectTransform>("row");
        inj = go->AddComponent<LuaInjector>();
        // The key "self" points back at the row itself, so a successful Inject(t) can be
        // recognised by t.self being set.
        inj->injections.push_back(Injection{"self", go, "", false});
        item = go->AddComponent<LuaItem>();
        engine->Step();
        env->SetGlobal("item", item);
        env->SetGlobal("inj", inj);
    }
    void TearDown() override {
        env.reset();
        engine.reset();
        // The logger is a member of this fixture and is detached last, so errors raised while the
        // two resets run still reach a live object.
        EzDebug::SetLogger(nullptr);
    }
};

TEST_F(BindListsTest, ScriptsInjectAndMoveAnItemInBothCallForms) {
    // `a` is read between the two SetPos calls: its y of 4 proves the loose-number form, while the
    // final local position (5, 6, 0) proves the Vector2 form.
    env->DoString(R"(
        t = {}
        item:Inject(t)
        item:SetPos(3, 4, true)
        a = item:GetPos(true)
        item:SetPos(Vector2.New(5, 6), true)
        item:SetRot(0, 0, 90, false)
    )");
    EXPECT_TRUE(Eval<bool>(*env, "t.self ~= nil"));
    EXPECT_EQ(Eval<float>(*env, "a.y"), 4.0f);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{5, 6, 0}));
    EXPECT_EQ(Eval<bool>(*env, "item.IsInit"), true);
}

TEST_F(BindListsTest, ARowCallbackErrorIsLoggedNotThrown) {
    auto* list = GameObject::Create("list")->AddComponent<LuaLoopList>();
    lua::Push(env->L(), list);
    lua_setglobal(env->L(), "list");
    env->DoString("seen = -1; list.onItemInit = function(i, it) seen = i; error('boom') end");
    // This must hold before the next line calls through the callback, hence ASSERT rather than
    // EXPECT.
    ASSERT_TRUE(list->onItemInit);
    // The call comes straight from C++, so an error that got out of the callback would end the
    // test here. `seen` starts at -1 and is set before error runs, so reading 2 shows that the
    // index arrived.
    list->onItemInit(2, item);
    EXPECT_EQ(Eval<int>(*env, "seen"), 2);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.back().find("boom"), std::string::npos);
}

TEST_F(BindListsTest, GetPositionAnswersThreeNumbersInEitherSpace) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->set_position({10, 20, 30});
    go->transform()->SetParent(parent->transform(), false);
    // With the parent at (10, 20, 30) and no rotation or scale set, the world position is the
    // plain sum: (11, 22, 33).
    go->transform()->set_localPosition({1, 2, 3});
    env->DoString("lx, ly, lz = item:GetPosition(true) wx, wy, wz = item:GetPosition(false)");
    EXPECT_EQ(Eval<std::vector<float>>(*env, "{lx, ly, lz}"), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(Eval<std::vector<float>>(*env, "{wx, wy, wz}"), (std::vector<float>{11, 22, 33}));
}

TEST_F(BindListsTest, DataHoldsAnyScriptValueAndTheInjectorStillInjects) {
    // Nothing in SetUp assigns Data, so the item starts out with the injector from its own object.
    EXPECT_TRUE(Eval<bool>(*env, "item.Data == inj"));
    struct Case {
        const char* value;
        const char* check;
    };
    // The integer case also checks math.type, because 7.0 == 7 holds in Lua and a number turned
    // into a float would pass the plain comparison.
    for (const Case& c : {Case{"{n = 4}", "item.Data.n == 4"}, Case{"'text'", "item.Data == 'text'"},
                          Case{"7", "math.type(item.Data) == 'integer' and item.Data == 7"},
                          Case{"function() return 5 end", "item.Data() == 5"}}) {
        SCOPED_TRACE(c.value);
        env->DoString(std::string("item.Data = ") + c.value);
        EXPECT_TRUE(Eval<bool>(*env, c.check));
        // The same table each read, not a copy.
        EXPECT_TRUE(Eval<bool>(*env, "item.Data == item.Data"));
    }
    // Data holds the last case's function by now, so this shows that injecting doesn't depend on
    // what Data currently is.
    env->DoString("t = {} item:Inject(t)");
    EXPECT_TRUE(Eval<bool>(*env, "t.self ~= nil"));

    // An engine object is kept on the C++ side and displaces the script value, so Data() returns
    // it and ScriptData() is null. Assigning nil then empties that side too.
    env->DoString("item.Data = inj");
    EXPECT_EQ(item->Data(), inj);
    EXPECT_EQ(item->ScriptData(), nullptr);
    env->DoString("item.Data = nil");
    EXPECT_TRUE(Eval<bool>(*env, "item.Data == nil"));
    EXPECT_EQ(item->Data(), nullptr);
}

TEST_F(BindListsTest, TheScriptValueGoesWithItsItem) {
    // A table with weak values doesn't keep its entry alive, so after a collection weak[1]
    // survives only if the item itself holds the value.
    env->DoString("weak = setmetatable({}, {__mode = 'v'}) item.Data = {} weak[1] = item.Data");
    env->DoString("collectgarbage()");
    EXPECT_TRUE(Eval<bool>(*env, "weak[1] ~= nil"));  // the item holds it
    Engine::Current()->Destroy(go);
    // Destroy takes effect during a step, so the second collection has to come after it.
    engine->Step();
    env->DoString("collectgarbage()");
    EXPECT_TRUE(Eval<bool>(*env, "weak[1] == nil"));
}

TEST_F(BindListsTest, ADestroyedItemRaisesALuaError) {
    Engine::Current()->Destroy(go);
    engine->Step();
    // A method call, a read and two writes must all raise. The read is assigned to a local because
    // a bare expression is no Lua statement.
    for (const char* code :
         {"item:SetName('x')", "local d = item.Data", "item.Data = {}", "item.Index = 1"}) {
        SCOPED_TRACE(code);
        EXPECT_NE(ErrorOf(*env, code).find("destroyed"), std::string::npos);
    }
    EXPECT_TRUE(Eval<bool>(*env, "tostring(item) == 'null'"));
}

TEST_F(BindListsTest, ItemsCrossAsThemselvesOverTheListItemBase) {
    // Index and Data come from the base; the class chain reaches the component's.
    env->DoString("item.Index = 3");
    EXPECT_EQ(item->Index, 3);
    EXPECT_TRUE(Eval<bool>(*env, "item.Index == 3 and item.SetPos ~= nil and item.gameObject.name == 'row'"));
    EXPECT_TRUE(Eval<bool>(*env, "SimpleListViewItem ~= nil and LuaItem ~= nil"));
}

// The pointer handler's callbacks, set from Lua and fired by the event system.
struct BindEventHandlerTest : PointerTest {
    std::unique_ptr<LuaEnv> env;
    EventHandler* handler = nullptr;

    void SetUp() override {
        PointerTest::SetUp();
        env = std::make_unique<LuaEnv>();
        BindUi(env->L());
        BindLists(env->L());
        // The box sits at (200, 200), the point where the tests press.
        GameObject* go = Box("item", {200, 200}, {100, 100});
        handler = go->AddComponent<EventHandler>();
        Frame();
        env->SetGlobal("h", handler);
        // Each closure keeps its own event name. Two numbers are logged as "name a b" with %g, so
        // 50.0 and 0.0 become "50 0"; a first argument of 0 still counts as present, since only
        // nil and false are falsy in Lua.
        env->DoString(R"(
            calls = {}
            local function note(name) return function(a, b)
                calls[#calls + 1] = a and string.format('%s %g %g', name, a, b) or name
            end end
            for _, n in ipairs({'onBeginDrag', 'onDrag', 'onEndDrag', 'onClick', 'onDrop', 'onDoubleClick',
                                'OnBeginDragAction', 'OnDragAction', 'OnEndDragAction'}) do
                h[n] = note(n)
            end
        )");
    }
    void TearDown() override {
        env.reset();
        PointerTest::TearDown();
    }
    std::vector<std::string> Calls() { return Eval<std::vector<std::string>>(*env, "calls"); }
};

TEST_F(BindEventHandlerTest, DragsAndClicksReachTheScriptCallbacks) {
    // onDrag reports movement, 260 - 210 = 50 across and 0 along y, while the Action callbacks
    // report the pointer position, 260 200.
    Drag({{200, 200}, {210, 200}, {260, 200}, {260, 200}});
    std::vector<std::string> calls = Calls();
    auto has = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) != calls.end(); };
    EXPECT_TRUE(has("onBeginDrag"));
    EXPECT_TRUE(has("onDrag 50 0"));
    EXPECT_TRUE(has("OnDragAction 260 200"));
    EXPECT_TRUE(has("OnEndDragAction 260 200"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onBeginDrag"), 1);

    // The closures look up the global `calls` on every run, so they fill the new table from here
    // on.
    env->DoString("calls = {} h.onClick = nil");
    EXPECT_TRUE(Eval<bool>(*env, "h.onClick == nil and h.onDrop ~= nil"));
    events->input().Press({200, 200});
    Frame();
    events->input().Release({200, 200});
    Frame();
    EXPECT_TRUE(Calls().empty());  // cleared, and a single click is no double click
}

TEST_F(BindEventHandlerTest, AFailingCallbackIsLoggedAndTheEventGoesOn) {
    struct Capture : ILogger {
        std::vector<std::string> errors;
        void Log(const std::string& m, const std::string&, LogType t) override {
            if (t == LogType::Error || t == LogType::Exception) errors.push_back(m);
        }
        void Release() override {}
    } log;
    EzDebug::SetLogger(&log);
    env->DoString("h.onClick = function() error('click failed') end");
    events->input().Press({200, 200});
    Frame();
    events->input().Release({200, 200});
    Frame();
    // The logger is a local, so it is detached before the ASSERT below can leave the function
    // early and let it go out of scope while still set.
    EzDebug::SetLogger(nullptr);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.back().find("click failed"), std::string::npos);
}
