#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LuaTest.h"
#include "framework/EzDebug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "scripting/BindLists.h"
#include "scripting/BindUi.h"
#include "ui/LuaItem.h"
#include "ui/LuaLoopList.h"

using namespace platform;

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
    LuaItem* item = nullptr;

    void SetUp() override {
        EzDebug::SetLogger(&log);
        BindUi(env->L());
        BindLists(env->L());
        go = GameObject::CreateWith<RectTransform>("row");
        auto* inj = go->AddComponent<LuaInjector>();
        inj->injections.push_back(Injection{"self", go, "", false});
        item = go->AddComponent<LuaItem>();
        engine->Step();
        lua::Push(env->L(), item);
        lua_setglobal(env->L(), "item");
    }
    void TearDown() override {
        env.reset();
        engine.reset();
        EzDebug::SetLogger(nullptr);
    }
};

TEST_F(BindListsTest, ScriptsInjectAndMoveAnItemInBothCallForms) {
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
    ASSERT_TRUE(list->onItemInit);
    list->onItemInit(2, item);
    EXPECT_EQ(Eval<int>(*env, "seen"), 2);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.back().find("boom"), std::string::npos);
}
