/*
 * Checks which lifecycle hooks a SingleBehavior receives and when its static instance is set and
 * emptied. The hooks append to one global list, so each test clears that list before it creates
 * objects, and the order of its entries is the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/SingleBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

std::vector<std::string> g_hooks;

class Solo : public SingleBehavior<Solo> {
public:
    std::string tag;
    void OnInit() override { g_hooks.push_back(tag + ".OnInit"); }
    void OnStart() override { g_hooks.push_back(tag + ".OnStart"); }
    void OnPause(bool p) override { g_hooks.push_back(tag + ".OnPause" + (p ? "1" : "0")); }
    void OnQuit() override { g_hooks.push_back(tag + ".OnQuit"); }
};

Solo* Make(const std::string& tag) {
    auto* go = platform::GameObject::Create(tag);
    go->SetActive(false);  // set the tag before the component wakes
    auto* s = go->AddComponent<Solo>();
    s->tag = tag;
    go->SetActive(true);
    return s;
}

TEST(SingleBehavior, OnlyTheInstanceRunsTheHooksAndQuitRunsOnce) {
    g_hooks.clear();
    platform::Engine engine;
    Solo* first = Make("a");
    // With "b" active too, any hook it ran would show up as a "b." entry in the list below.
    Make("b");  // a duplicate: neither registered nor initialised
    EXPECT_EQ(Solo::Instance(), first);
    engine.Step();
    engine.SendPause(true);
    // Both the message and the destruction could lead to OnQuit; the expected list holds it once.
    engine.Quit();  // quit message, then destruction
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"a.OnInit", "a.OnStart", "a.OnPause1", "a.OnQuit"}));
    EXPECT_EQ(Solo::Instance(), nullptr);
}

TEST(SingleBehavior, DestroyingTheInstanceEmptiesIt) {
    g_hooks.clear();
    platform::Engine engine;
    Solo* s = Make("a");
    platform::Destroy(s->gameObject());
    // The instance is checked after a step, so that the destruction requested above has been
    // carried out.
    engine.Step();
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_EQ(g_hooks.back(), "a.OnQuit");
}

}  // namespace
