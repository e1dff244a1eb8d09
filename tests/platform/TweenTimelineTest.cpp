/*
 * Tests how a single tween lives from creation to kill: delay, loops, callbacks, seeking, killing,
 * time scale, errors and reuse of its object. The fixture owns a value that most tweens drive, a
 * list of callback events and a list of captured log messages. Tests advance a manual clock and
 * step the engine, then compare these with results worked out by hand. A TweenRef turns false once
 * its tween is dead, and that is how the tests observe a kill without touching the tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

// An engine on a hand-moved clock; the library starts fresh for every test.
struct TweenTimelineTest : ::testing::Test {
    // Owned by the engine, so it must not be used after the engine is gone.
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    // Lives in the fixture because tweens hold on to it across frames; a test may also change it
    // by hand between frames.
    float value = 0;
    std::vector<std::string> events;
    // Holds warnings and errors only; messages of type Log are filtered out, so an empty list
    // means nothing was complained about.
    std::vector<std::string> logs;
    int receiver = 0;

    void SetUp() override {
        Tweens::Reset();
        auto c = std::make_unique<ManualClock>();
        clock = c.get();
        engine = std::make_unique<Engine>(std::move(c));
        // The receiver captures this fixture, so its id is kept for TearDown to unregister it
        // before the fixture is destroyed.
        receiver = Debug::AddReceiver([this](const std::string& m, const std::string&, LogType t) {
            if (t != LogType::Log) logs.push_back(m);
        });
    }
    void TearDown() override {
        Debug::RemoveReceiver(receiver);
        Tweens::Reset();
        engine.reset();
    }
    void Frame(double dt = 0.25) {
        clock->Advance(dt);
        engine->Step();
    }
    // Tweens the shared value from whatever it is at the first play to end. Linear ease replaces
    // the default OutQuad, so that a quarter of the time is a quarter of the way.
    Tween& ValueTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Makes each callback write its name into events, so one comparison checks both order and
    // count. It sets all five callbacks, and returns the tween for further chaining.
    Tween& Recorded(Tween& t, const std::string& tag = "") {
        return t.OnStart([this, tag] { events.push_back(tag + "start"); })
            .OnUpdate([this, tag] { events.push_back(tag + "update"); })
            .OnStepComplete([this, tag] { events.push_back(tag + "step"); })
            .OnComplete([this, tag] { events.push_back(tag + "complete"); })
            .OnKill([this, tag] { events.push_back(tag + "kill"); });
    }
};

TEST_F(TweenTimelineTest, PlaysOverFramesAndIsKilledAtTheEnd) {
    TweenRef t = ValueTo(10, 1);
    std::vector<float> seen;
    // The fifth frame comes after the end and shows that the value stays at 10 once the tween is
    // gone.
    for (int i = 0; i < 5; ++i) {
        Frame();
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 5, 7.5f, 10, 10}));
    EXPECT_FALSE(t);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_NE(TweenRunner::Current(), nullptr);  // made on demand
}

TEST_F(TweenTimelineTest, DelayHoldsTheStartAndCarriesOverTheRest) {
    value = 4;
    TweenRef t = ValueTo(8, 1).SetDelay(0.5f);
    Frame();
    EXPECT_EQ(value, 4);
    // A tween that waits out its delay already counts as playing, but its elapsed time starts only
    // when the delay ends.
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(t->Elapsed(), 0);
    Frame(0.5);  // 0.25 s past the delay
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.25f);
}

TEST_F(TweenTimelineTest, StartValueIsReadWhenTheTweenFirstPlays) {
    ValueTo(10, 1).SetDelay(0.25f);
    value = 6;  // changed after creation, before the delay ends
    Frame();
    Frame();
    // The first frame uses up the delay; the second covers a quarter of the way from 6 to 10.
    EXPECT_FLOAT_EQ(value, 7);
}

// Each loop lasts two frames, so every second sample falls on a loop boundary. Restart shows 0
// there until the last loop leaves it at 10. Yoyo turns round at 10 and 0. Incremental starts each
// loop where the last one ended, so three loops reach 30.
TEST_F(TweenTimelineTest, LoopTypes) {
    struct Case {
        LoopType type;
        std::vector<float> values;
    } cases[] = {
        {LoopType::Restart, {5, 0, 5, 0, 5, 10}},
        {LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
        {LoopType::Incremental, {5, 10, 15, 20, 25, 30}},
    };
    for (const Case& c : cases) {
        Tweens::Reset();
        value = 0;
        int steps = 0, completes = 0;
        TweenRef t = ValueTo(10, 1).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
        std::vector<float> seen;
        for (int i = 0; i < 6; ++i) {
            Frame(0.5);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.values) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t);
    }
}

TEST_F(TweenTimelineTest, YoyoEasesTheWayBackInReverse) {
    // The way back follows the same curve with time reversed, so its middle is again 0.25 of 100.
    // Easing the return as a fresh tween from 100 to 0 would give 75 instead.
    ValueTo(100, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frame(0.5);
    EXPECT_FLOAT_EQ(value, 25);
    Frame(1);  // half way back: the same point of the curve
    EXPECT_FLOAT_EQ(value, 25);
}

TEST_F(TweenTimelineTest, EndlessLoopsNeverComplete) {
    int steps = 0;
    TweenRef t = ValueTo(10, 1).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([] { FAIL(); });
    for (int i = 0; i < 10; ++i) Frame(0.5);
    ASSERT_TRUE(t);
    // Ten frames of 0.5 s make five loops of 1 s. The sums over all loops keep growing, while
    // passing false asks about the current loop alone, which has only just begun.
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(t->CompletedLoops(), 5);
    EXPECT_FLOAT_EQ(t->Elapsed(), 5);
    EXPECT_FLOAT_EQ(t->Elapsed(false), 0);
    EXPECT_TRUE(std::isinf(t->Duration()));
    EXPECT_FLOAT_EQ(t->Duration(false), 1);
    t->Complete();  // no end to go to
    EXPECT_TRUE(t);
}

TEST_F(TweenTimelineTest, CallbacksRunInOrderAndOnce) {
    Recorded(ValueTo(10, 0.5f).SetLoops(2));
    for (int i = 0; i < 6; ++i) Frame();
    // When a frame ends one loop and goes on into the next, as the second does, the step comes
    // before that frame's update. In the last frame the update comes first, then step, complete
    // and kill. The two frames after that add nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "step", "update", "update", "update",
                                                "step", "complete", "kill"}));
}

TEST_F(TweenTimelineTest, OneLongFrameStillRunsEveryCallback) {
    Recorded(ValueTo(10, 0.5f).SetLoops(2));
    // One frame covers both loops. Each loop still reports its step, but the value is updated only
    // once.
    Frame(5);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "step", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTimelineTest, KillWithAndWithoutComplete) {
    struct Case {
        bool complete;
        float value;
        std::vector<std::string> events;
    } cases[] = {
        {false, 2.5f, {"kill"}},
        {true, 10, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        value = 0;
        events.clear();
        Tween& t = ValueTo(10, 1);
        TweenRef ref = t;
        Frame();
        // The callbacks are attached after the first frame, so what follows holds only what Kill
        // itself sets off.
        events.clear();
        Recorded(t);
        // Do not use t after this call; only the handle is asked from here on. Killing with
        // completion moves the value to the end and runs complete before kill, without an update
        // or a step.
        t.Kill(c.complete);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(ref.get(), nullptr);
        Frame();
        EXPECT_EQ(value, c.value);
    }
    // An endless tween has no end: it is only killed.
    events.clear();
    Recorded(ValueTo(10, 1).SetLoops(-1)).Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenTimelineTest, CompleteGotoPauseAndRestart) {
    // Without auto-kill the tween survives its end, so it can be restarted, moved and completed
    // again below.
    TweenRef t = ValueTo(10, 1).SetAutoKill(false);
    Frame();
    t->Pause();
    Frame();
    EXPECT_EQ(value, 2.5f);
    EXPECT_FALSE(t->IsPlaying());
    t->Goto(0.75f);
    // Goto writes the new value at once, without a frame, and leaves a paused tween paused.
    EXPECT_EQ(value, 7.5f);
    EXPECT_FALSE(t->IsPlaying());
    t->Play();
    Frame();
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(t->IsComplete());
    ASSERT_TRUE(t);  // auto-kill off: it stays

    t->Restart();
    // Restart also takes effect at once and sets the tween playing, so the next two frames bring
    // it to 5.
    EXPECT_EQ(value, 0);
    Frame();
    Frame();
    EXPECT_EQ(value, 5);
    t->Goto(0.25f);  // backwards
    EXPECT_EQ(value, 2.5f);

    int completes = 0;
    t->OnComplete([&] { ++completes; });
    t->Complete();
    // The tween is already at its end, so completing it again does not run the callback a second
    // time.
    t->Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTimelineTest, GotoTheEndCompletesAnAutoKilledTween) {
    int completes = 0;
    TweenRef t = ValueTo(10, 1).OnComplete([&] { ++completes; });
    // Reaching the end by seeking counts like reaching it by playing: the callback runs and
    // auto-kill applies, all within this call.
    t->Goto(1);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t);
}

TEST_F(TweenTimelineTest, KillsByIdTargetAndAll) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    int kills = 0;
    // All four tweens drive the same value, which does no harm because no frame is played. Only
    // ids and targets differ.
    auto make = [&](int id, Object* target) {
        ValueTo(1, 1).SetId(id).SetTarget(target).OnKill([&] { ++kills; });
    };
    make(7, a);
    make(7, b);
    make(8, a);
    make(9, nullptr);
    EXPECT_EQ(Tweens::KillById(0), 0);
    // Id 7 is used on both targets, so one tween on a and one without a target remain for the
    // calls below.
    EXPECT_EQ(Tweens::KillById(7), 2);
    EXPECT_EQ(Tweens::KillById(7), 0);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::KillByTarget(a), 1);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(kills, 4);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTimelineTest, KillAllRunsEveryKillCallbackAtOnce) {
    std::vector<int> killed;
    // A kill callback that kills another: that one is killed once, then.
    ValueTo(1, 1).OnKill([&] { Tweens::KillById(3); });
    // The loop variable is captured by value, because the callbacks run after the loop has ended.
    for (int i = 1; i <= 3; ++i) ValueTo(1, 1).SetId(i).OnKill([&, i] { killed.push_back(i); });
    // Four tweens die, but only three are counted: the first tween's callback had already killed
    // number 3 through the nested call. That is also why 3 comes first in the list.
    EXPECT_EQ(Tweens::KillAll(false), 3);
    EXPECT_EQ(killed, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Killing without completing leaves the value where it was.
    EXPECT_EQ(value, 0);
}

TEST_F(TweenTimelineTest, RelativeFromAndSpeedBased) {
    value = 2;
    // The end is taken as an offset from the start value, so 2 + 3 gives 5.
    ValueTo(3, 1).SetRelative();
    Frame(1);
    EXPECT_EQ(value, 5);

    value = 2;
    // From swaps the two ends: the tween runs from 10 back to the 2 that was there before, passing
    // 6 half way.
    ValueTo(10, 1).From();
    EXPECT_EQ(value, 10);  // jumps to the given value at once
    Frame(0.5);
    EXPECT_EQ(value, 6);
    Frame(0.5);
    EXPECT_EQ(value, 2);

    value = 2;
    // With true the given value is an offset, so the jump goes to 2 + 3.
    ValueTo(3, 1).From(true);
    EXPECT_EQ(value, 5);
    // This tween is still alive and would go on writing to value during the next part.
    Tweens::KillAll();

    value = 0;
    TweenRef t = ValueTo(10, 5).SetSpeedBased();  // 5 units a second: 2 s
    Frame(1);
    EXPECT_EQ(value, 5);
    EXPECT_FLOAT_EQ(t->Duration(), 2);
}

TEST_F(TweenTimelineTest, TweensMadeDuringAFrameStartOnTheNext) {
    float second = 0;
    ValueTo(1, 0.25f).OnComplete([&] {
        Tweens::To([&] { return second; }, [&](float v) { second = v; }, 8, 1).SetEase(Ease::Linear);
    });
    Frame();
    // The new tween is created inside the first one's completion and is not moved within that same
    // frame. The next frame takes it a quarter of the way to 8.
    EXPECT_EQ(second, 0);
    Frame();
    EXPECT_EQ(second, 2);
}

TEST_F(TweenTimelineTest, ScaledAndUnscaledTime) {
    float unscaled = 0;
    ValueTo(10, 1);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // At half speed a frame of 0.5 s is worth 0.25 s to the scaled tween, while the other one
    // follows the clock. At scale 0 the first stands still and the second finishes.
    Time::set_timeScale(0.5f);
    Frame(0.5);
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(unscaled, 5);
    Time::set_timeScale(0);
    Frame(0.5);
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(unscaled, 10);
}

TEST_F(TweenTimelineTest, OtherTypesAndSnapping) {
    int coins = 0;
    // The end is too large and too fine for a float to hold exactly, so the whole number must
    // survive the calculation in a wider type. Half of it is 1000000000.5, which rounds up.
    Tweens::To([&] { return coins; }, [&](int v) { coins = v; }, 2000000001, 1).SetEase(Ease::Linear);
    Color color{1, 0, 0, 1};
    Tweens::ToAlpha([&] { return color; }, [&](Color c) { color = c; }, 0, 1).SetEase(Ease::Linear);
    Frame(0.5);
    EXPECT_EQ(coins, 1000000001);  // rounded, without overflow on the way
    EXPECT_EQ(color, (Color{1, 0, 0, 0.5f}));
    color.g = 1;  // the other channels are read anew
    Frame(0.5);
    EXPECT_EQ(color, (Color{1, 1, 0, 0}));
    EXPECT_EQ(coins, 2000000001);
}

TEST_F(TweenTimelineTest, CurveEase) {
    // The curve's keys run from 0 to 2 and are stretched over the tween's single second. A curve
    // may end somewhere other than 1: this one ends at 0, so the tween finishes at its start value
    // and not at 10.
    ValueTo(10, 1).SetEase(AnimationCurve({{0, 0, 0, 0}, {1, 2, 0, 0}, {2, 0, 0, 0}}));
    Frame(0.5);  // the curve's middle key: twice the end value
    EXPECT_FLOAT_EQ(value, 20);
    Frame(0.5);
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenTimelineTest, DestroyedTargetKillsTheTweenInSafeMode) {
    Tweens::Init(true, true);
    auto* go = GameObject::Create("moving");
    Transform* tr = go->transform();
    bool killed = false;
    TweenRef t = Tweens::LocalMove(tr, {10, 0, 0}, 1).SetEase(Ease::Linear).OnKill([&] { killed = true; });
    Frame();
    EXPECT_FLOAT_EQ(tr->localPosition().x, 2.5f);
    // The object stays in memory until the end of the next frame, which is when the tween has to
    // notice and let go of it.
    Destroy(go);
    Frame();  // the object's memory goes at the end of this frame
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t);
    Frame();  // nothing touches the freed transform (the sanitizer would tell)
    // Here a lost target ends the tween quietly; without safe mode the next test expects one
    // message.
    EXPECT_TRUE(logs.empty());
}

TEST_F(TweenTimelineTest, DestroyedTargetIsReportedWithoutSafeMode) {
    Tweens::Init(false, false);
    auto* go = GameObject::Create("moving");
    TweenRef t = Tweens::LocalMove(go->transform(), {10, 0, 0}, 1);
    Frame();
    Destroy(go);
    Frame();
    Frame();
    EXPECT_FALSE(t);
    // Two frames follow the destruction but only one message appears, because the tween is dropped
    // when it is reported.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("destroyed"), std::string::npos);
}

TEST_F(TweenTimelineTest, ThrowsAreLoggedAndContained) {
    float other = 0;
    ValueTo(10, 1).OnUpdate([] { throw std::runtime_error("callback broke"); });
    // Placed between two healthy tweens, so the frame must get past this one to reach the last.
    TweenRef bad =
        Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1, 1);
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 4, 1).SetEase(Ease::Linear);
    Frame();
    EXPECT_EQ(value, 2.5f);  // a throwing callback does not stop its tween
    EXPECT_EQ(other, 1);     // nor the others
    EXPECT_FALSE(bad);       // a throwing setter kills its own
    // One message comes from the throwing callback and one from the throwing setter, all within a
    // single frame.
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(TweenTimelineTest, RecyclingReusesObjectsBehindFreshHandles) {
    Tweens::Init(true, true);
    // The plain pointer is kept only to compare addresses after the tween has been killed.
    Tween* first = &ValueTo(1, 0.25f);
    TweenRef old = *first;
    Frame();
    ASSERT_FALSE(old);
    Tween& again = ValueTo(5, 1);
    EXPECT_EQ(&again, first);  // the same object, fresh settings
    // The object is in use again, yet the old handle stays false, so a handle cannot take a later
    // tween at the same address for its own.
    EXPECT_FALSE(old);
    TweenRef now = again;
    EXPECT_EQ(now.get(), first);
    // Settings go back to their defaults on reuse: one loop, id 0 and the new tween's own
    // duration.
    EXPECT_EQ(again.Duration(), 1);
    EXPECT_EQ(again.loops(), 1);
    EXPECT_EQ(again.id(), 0);
}

TEST_F(TweenTimelineTest, CapacityGrowsWithAWarning) {
    // There is room for two tweens, so the third makes the library grow. It logs one warning and
    // still plays all three.
    Tweens::SetTweensCapacity(2, 1);
    for (int i = 0; i < 3; ++i) ValueTo(1, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 3);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("capacity"), std::string::npos);
    Frame(1);
    EXPECT_EQ(value, 1);
}

}  // namespace
