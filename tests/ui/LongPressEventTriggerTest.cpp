/*
 * Feeds presses, drags and releases to a LongPressEventTrigger and counts its two events. A press
 * held long enough fires once; after that, releasing or dragging away cancels once. A press that
 * ends or is dragged off before firing raises neither event. Frames must run after an input change
 * for it to be handled.
 */
#include "ui/LongPressEventTrigger.h"

#include "PointerFixture.h"

using namespace platform;

struct LongPressEventTriggerTest : PointerTest {
    LongPressEventTrigger* trigger = nullptr;
    int pressed = 0, cancelled = 0;

    void SetUp() override {
        PointerTest::SetUp();
        trigger = Box("item", {200, 200}, {100, 100})->AddComponent<LongPressEventTrigger>();
        trigger->onLongPress.AddListener([this] { ++pressed; });
        trigger->onLongPressCancel.AddListener([this] { ++cancelled; });
        // One frame before any input, so that the new object is up and running.
        Frame();
    }
};

TEST_F(LongPressEventTriggerTest, HoldFiresOnceAndReleaseCancels) {
    struct Case {
        int heldFrames;  // 0.05 s each
        int pressed, cancelled;
    };
    // The short hold sits between two long ones to show that time held does not carry over from
    // one press to the next. Ten frames still count one press, so the event does not repeat.
    for (Case c : {Case{5, 1, 1}, Case{2, 0, 0}, Case{10, 1, 1}}) {
        pressed = cancelled = 0;
        events->input().Press({200, 200});
        Frame();
        for (int i = 0; i < c.heldFrames; ++i) Frame();
        EXPECT_EQ(pressed, c.pressed) << c.heldFrames;
        EXPECT_EQ(cancelled, 0);
        events->input().Release({200, 200});
        Frame();
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(cancelled, c.cancelled) << c.heldFrames;
    }
}

TEST_F(LongPressEventTriggerTest, DraggingAwayStopsTheCountAndEndsAFiredPress) {
    // Drag away before the time is up: never fires.
    events->input().Press({200, 200});
    Frame();
    events->input().Move({220, 200});
    Frame();
    // The drag starts where the pointer left the press; the circle is around that point.
    events->input().Move({300, 200});
    Frame();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(pressed, 0);
    events->input().Release({300, 200});
    Frame();
    EXPECT_EQ(cancelled, 0);

    // Fired, then dragged away: cancelled at once, not again on release.
    events->input().Press({200, 200});
    for (int i = 0; i < 6; ++i) Frame();
    ASSERT_EQ(pressed, 1);
    // This move begins the drag at 220 and lies within the circle, so the fired press survives.
    events->input().Move({220, 200});
    Frame();
    EXPECT_EQ(cancelled, 0);
    // 260 is 40 from the drag's start, which is already outside.
    events->input().Move({260, 200});
    Frame();
    EXPECT_EQ(cancelled, 1);
    events->input().Release({260, 200});
    Frame();
    EXPECT_EQ(cancelled, 1);
}
