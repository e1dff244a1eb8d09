/*
 * Runs the engine frame by frame on a clock moved by hand, so timing is exact and no test has to
 * sleep. Frame advances the clock and then steps the engine; components note what was called, and
 * the tests compare that record with the expected order. GameObject::Create and Time are called
 * without naming an engine, so the fixture has one ready before a test body runs. The tests cover
 * lifecycle hooks, destruction, scene loads, scaled time, coroutines and copying of object trees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Time.h"

using namespace platform;

namespace {

// Shared by the Probe instances in this process, so SetUp must empty it before each test.
std::vector<std::string> g_calls;

// Records each hook as "tag.Hook" when it runs, which turns call order into a list that can be
// compared.
class Probe : public Behaviour {
public:
    std::string tag = "p";
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnApplicationPause(bool p) override { g_calls.push_back(tag + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { g_calls.push_back(tag + ".Quit"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

struct EngineTest : ::testing::Test {
    void SetUp() override { g_calls.clear(); }
    // Borrowed from the engine, which owns the clock. It must be declared before engine: members
    // initialise in order, and a later "= nullptr" would wipe the pointer that the lambda below
    // stores.
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine = [this] {
        auto c = std::make_unique<ManualClock>();
        clock = c.get();
        return std::make_unique<Engine>(std::move(c));
    }();
    void Frame(double dt = 0.1) {
        // The clock moves first, so that the step sees dt as the time that has passed.
        clock->Advance(dt);
        engine->Step();
    }
};

TEST_F(EngineTest, LifecycleHooksRunInEngineOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    // Checked before any frame has run: Awake and OnEnable happen inside AddComponent, while Start
    // waits for the first frame and runs once.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Frame();
    Frame();
    engine->SendPause(true);
    engine->Quit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                                                 "p.Update", "p.LateUpdate", "p.Pause", "p.Quit", "p.OnDisable",
                                                 "p.OnDestroy"}));
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivation) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>();
    Frame();
    EXPECT_TRUE(g_calls.empty());
    // Switched on and off with no frame between, so Awake, OnEnable and OnDisable run at once and
    // Start does not run.
    go->SetActive(true);
    go->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
}

TEST_F(EngineTest, DestroyMarksDeadAtOnceAndFreesAtFrameEnd) {
    auto* go = GameObject::Create("a");
    auto* child = GameObject::Create("b", go->transform());
    auto* p = child->AddComponent<Probe>();
    // The Ref reads as empty as soon as its target is marked dead, although the probe's OnDestroy
    // has yet to run. Destroying the parent takes the child with it.
    Ref<Probe> ref(p);
    Destroy(go);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine->liveObjectCount(), 0);
    EXPECT_EQ(g_calls.size(), 2u);  // hooks wait for the frame end
    Frame();
    EXPECT_EQ(g_calls.back(), "p.OnDestroy");
    EXPECT_EQ(engine->activeScene()->rootCount(), 0);
}

TEST_F(EngineTest, KeepAliveSurvivesSceneLoad) {
    auto* kept = GameObject::Create("kept");
    auto* gone = GameObject::Create("gone");
    Ref<GameObject> k(kept), g(gone);
    DontDestroyOnLoad(kept);
    // No frame is stepped afterwards, so the unkept object must already be dead when LoadScene
    // returns.
    engine->LoadScene("Next");
    EXPECT_TRUE(k);
    EXPECT_FALSE(g);
    EXPECT_EQ(engine->activeScene()->name(), "Next");
}

TEST_F(EngineTest, TimeScalesAndCountsFrames) {
    Time::set_timeScale(0.5f);
    Frame(0.2);
    Frame(0.2);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.4f);
    EXPECT_FLOAT_EQ(Time::time(), 0.2f);
    // Two steps of 0.2 s at half speed give 0.1 each, so scaled time is 0.2 while unscaled and
    // real time reach 0.4.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.4f);
}

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    // Passes through four kinds of wait and notes the frame in which each one ended.
    Routine Waits() {
        log.push_back("first");
        co_await NextFrame{};
        log.push_back("frame" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{1.0f};
        log.push_back("scaled" + std::to_string(Time::frameCount()));
        co_await WaitForSecondsRealtime{1.0f};
        log.push_back("real" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        log.push_back("end" + std::to_string(Time::frameCount()));
    }
};

TEST_F(EngineTest, RoutinesRunFirstSegmentInsideTheCallThenFollowTheirWaits) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Waits());
    EXPECT_EQ(r->log, (std::vector<std::string>{"first"}));
    Time::set_timeScale(0.5f);
    // "frame1" comes at scaled time 0.25. One scaled second then takes 1 / 0.25 = 4 frames, ending
    // in frame 5, and one real second takes 1 / 0.5 = 2, ending in frame 7. The end of frame falls
    // in that same frame. The steps are exact in binary, so no rounding shifts a wait by a frame.
    for (int i = 0; i < 8; ++i) Frame(0.5);  // scaled time moves 0.25 a frame
    EXPECT_EQ(r->log, (std::vector<std::string>{"first", "frame1", "scaled5", "real7", "end7"}));
    EXPECT_EQ(engine->liveRoutineCount(), 0);
}

TEST_F(EngineTest, RoutineStopsWithItsOwner) {
    auto* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>();
    r->StartCoroutine(r->Waits());
    // Deactivating the object ends the routine for good, so the next frame adds nothing to the
    // log.
    go->SetActive(false);
    Frame();
    EXPECT_EQ(r->log.size(), 1u);
    EXPECT_EQ(engine->liveRoutineCount(), 0);
}

class Linker : public Behaviour {
public:
    Ref<GameObject> target;
    // The copy still points at the original target; RemapReferences corrects that afterwards.
    std::unique_ptr<Component> Clone() const override {
        auto c = std::make_unique<Linker>();
        c->target = target;
        return c;
    }
    // The map leads from originals to their copies. A target that is not in it lies outside the
    // copied tree and is kept. The cast relies on a GameObject key being mapped to a GameObject.
    void RemapReferences(const ReferenceMap& map) override {
        auto it = map.find(target.get());
        if (it != map.end()) target = static_cast<GameObject*>(it->second);
    }
};

TEST_F(EngineTest, InstantiateCopiesTreeAndRemapsInnerReferences) {
    auto* root = GameObject::Create("root");
    auto* inner = GameObject::Create("inner", root->transform());
    auto* outer = GameObject::Create("outer");
    auto* a = root->AddComponent<Linker>();
    // One link points inside the tree and must follow to the copy; the other points outside it and
    // must still refer to the same object.
    a->target = inner;
    auto* b = inner->AddComponent<Linker>();
    b->target = outer;
    inner->transform()->set_localPosition({3, 4, 0});

    GameObject* copy = Instantiate(root);
    EXPECT_EQ(copy->name(), "root(Clone)");
    Transform* innerCopy = copy->transform()->Find("inner");
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_EQ(innerCopy->localPosition(), (Vector3{3, 4, 0}));
    EXPECT_EQ(copy->GetComponent<Linker>()->target.get(), innerCopy->gameObject());
    EXPECT_EQ(innerCopy->GetComponent<Linker>()->target.get(), outer);
}

}  // namespace
