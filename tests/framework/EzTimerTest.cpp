#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/EzEventTimer.h"
#include "framework/EzTimer.h"

namespace {

std::vector<bool> Steps(EzTimer& t, float step, int updates) {
    std::vector<bool> fired;
    for (int i = 0; i < updates; ++i) fired.push_back(t.Update(step));
    return fired;
}

TEST(EzTimer, EachKindFiresOnItsSteps) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<EzTimer>()> make;
        float step;
        std::vector<bool> fired;
        bool overAfter;
    };
    const std::vector<Case> cases = {
        // 0.5, then exactly 1.0 is not past the delay.
        {"once", [] { return std::make_unique<EzOnceTimer>(1.0f); }, 0.5f, {false, false, true, false, false}, true},
        {"forever", [] { return std::make_unique<EzForeverTimer>(0.5f); }, 0.5f, {false, true, true, true}, false},
        // 1.2 is past 1; the excess is dropped, so the next fire needs three more steps.
        {"repeat", [] { return std::make_unique<EzRepeatTimer>(0.0f, 1.0f); }, 0.4f,
         {false, false, true, false, false, true}, false},
        {"duration", [] { return std::make_unique<EzDurationTimer>(0.0f, 1.0f); }, 0.4f, {true, true, true, false},
         true},
    };
    for (const Case& c : cases) {
        auto t = c.make();
        EXPECT_EQ(Steps(*t, c.step, static_cast<int>(c.fired.size())), c.fired) << c.name;
        EXPECT_EQ(t->IsOver(), c.overAfter) << c.name;
        EXPECT_EQ(t->RemainingTime(), 0.0f) << c.name;
    }
}

TEST(EzTimer, PausedTimersGatherNoTime) {
    EzOnceTimer t(1.0f);
    EXPECT_FALSE(t.Update(0.6f));
    EXPECT_FLOAT_EQ(t.RemainingTime(), 0.4f);
    t.Pause();
    EXPECT_FALSE(t.Update(5.0f));
    t.Resume();
    EXPECT_FALSE(t.Update(0.3f));
    EXPECT_TRUE(t.Update(0.2f));
}

TEST(EzTimer, TryTriggerNextUpdateFiresDuringTheDelay) {
    EzRepeatTimer repeat(5.0f, 1.0f);
    repeat.TryTriggerNextUpdate();
    EXPECT_TRUE(repeat.Update(0.1f));
    EXPECT_FALSE(repeat.Update(0.1f));

    EzOnceTimer once(5.0f);
    once.TryTriggerNextUpdate();
    EXPECT_FALSE(once.Update(0.0f));  // a zero step does not pass the delay
    EXPECT_TRUE(once.Update(0.1f));
}

TEST(EzTimer, ResetStartsOverWithTheKindsAccumulator) {
    EzDurationTimer t(0.0f, 1.0f);
    Steps(t, 0.6f, 2);
    ASSERT_TRUE(t.IsOver());
    t.Pause();
    t.Reset();
    EXPECT_FALSE(t.IsOver());
    EXPECT_FALSE(t.IsPause());
    EXPECT_EQ(Steps(t, 0.6f, 3), (std::vector<bool>{true, true, false}));

    EzRepeatTimer r(0.0f, 1.0f);
    Steps(r, 0.9f, 1);
    r.Reset();
    EXPECT_FALSE(r.Update(0.9f));  // the repeat sum started over
}

TEST(EzEventTimer, StepsWithTheChosenTimeAndCallsTheAction) {
    int calls = 0;
    EzEventTimer scaled(1, std::make_unique<EzOnceTimer>(1.0f), [&] { ++calls; });
    EzEventTimer unscaled(2, std::make_unique<EzOnceTimer>(1.0f), [&] { calls += 10; }, true);
    for (EzEventTimer* t : {&scaled, &unscaled}) t->Update(0.0f, 2.0f);  // game time paused
    EXPECT_EQ(calls, 10);
    scaled.Update(2.0f, 0.0f);
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(scaled.IsOver);  // the owner's flag, untouched

    EzEventTimer silent(3, std::make_unique<EzForeverTimer>(0.0f), nullptr);
    silent.Update(1.0f, 1.0f);  // no action: nothing to call
}

}  // namespace
