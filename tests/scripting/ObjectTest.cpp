/*
 * Checks how a C++ component looks from Lua before and after it is destroyed. SetUp registers the
 * classes and puts one live Probe into the global p; the tests then destroy it and touch it
 * through that global. Destruction has two stages, the Destroy call and the engine step that frees
 * the memory, and Lua has to see a null object in both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LuaTest.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using platform::Component;
using platform::GameObject;

class Probe : public platform::Behaviour {
public:
    int pings = 0;
    int Ping() { return ++pings; }
};

struct ObjectTest : ::testing::Test {
    // Declared before env, so the environment is destroyed first and the engine outlives the
    // userdata that refers to its objects.
    platform::Engine engine;
    LuaEnv env;
    Probe* probe = nullptr;
    Probe* seen = nullptr;  // what C++ received last
    void SetUp() override {
        lua_State* L = env.L();
        lua::Class<Component>(L, "Component").Getter("name", [](Component& c) { return c.name(); });
        lua::Class<Probe, Component>(L, "Probe").Method("Ping", &Probe::Ping).Field("pings", &Probe::pings);
        // Takes the raw argument slot, so the value is tested as it stands and not first converted
        // to a pointer.
        lua::Def(L, "IsObjectNull", [](lua::Arg v) { return lua::IsNull(v.L, v.index); });
        lua::Def(L, "Take", [this](Probe* p) { seen = p; });
        probe = GameObject::Create("holder")->AddComponent<Probe>();
        probe->set_name("probe");
        env.SetGlobal("p", probe);
    }
};

TEST_F(ObjectTest, ALiveObjectIsUsable) {
    EXPECT_EQ(Eval<int>(env, "p:Ping()"), 1);
    EXPECT_EQ(Eval<std::string>(env, "p.name"), "probe");  // a getter of the base
    EXPECT_FALSE(Eval<bool>(env, "IsObjectNull(p)"));
    env.SetGlobal("q", static_cast<Component*>(probe));
    EXPECT_TRUE(Eval<bool>(env, "rawequal(p, q)"));  // one userdata per object, as its most derived class
    env.DoString("Take(p)");
    EXPECT_EQ(seen, probe);
}

TEST_F(ObjectTest, ADestroyedObjectReadsAsNullAndRaisesWhenTouched) {
    platform::Destroy(probe);
    EXPECT_TRUE(Eval<bool>(env, "IsObjectNull(p)"));
    // Set to a non-null value first, so the nullptr below can only come from Take.
    seen = probe;
    env.DoString("Take(p)");
    EXPECT_EQ(seen, nullptr);
    env.SetGlobal("again", probe);  // destroyed, not yet freed
    EXPECT_TRUE(Eval<bool>(env, "again == nil"));

    engine.Step();  // the memory is freed now
    // A method call, a field read and a field write, since each has to make its own check.
    for (const char* touch : {"p:Ping()", "local n = p.pings", "p.pings = 3"}) {
        std::string error = ErrorOf(env, touch);
        EXPECT_NE(error.find("destroyed Probe"), std::string::npos) << touch << ": " << error;
    }
    EXPECT_EQ(Eval<std::string>(env, "tostring(p)"), "null");
    EXPECT_TRUE(Eval<bool>(env, "IsObjectNull(p)"));
}

// The function fetched earlier is an ordinary value and stays callable; the refusal comes from
// checking the object at the call, not at the lookup.
TEST_F(ObjectTest, AMethodFetchedBeforeTheDestroyStillRefuses) {
    env.DoString("ping = p.Ping");
    platform::Destroy(probe);
    engine.Step();
    EXPECT_NE(ErrorOf(env, "ping(p)").find("attempt to use a destroyed Probe"), std::string::npos);
}

}  // namespace
