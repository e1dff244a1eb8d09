/*
 * Checks how pointer events become callbacks for dragging, clicking and double clicking. Each
 * callback appends its name to calls, so a test can count them after driving the simulated pointer
 * or calling the handler directly.
 */
#include "ui/EventHandler.h"

#include <algorithm>

#include "platform/ui/PointerEventData.h"
#include "PointerFixture.h"

using namespace platform;

struct EventHandlerTest : PointerTest {
    GameObject* go = nullptr;
    EventHandler* handler = nullptr;
    std::vector<std::string> calls;

    void SetUp() override {
        PointerTest::SetUp();
        go = Box("item", {200, 200}, {100, 100});
        handler = go->AddComponent<EventHandler>();
        handler->onBeginDrag = [this] { calls.push_back("begin"); };
        handler->onDrag = [this](float, float) { calls.push_back("drag"); };
        handler->onEndDrag = [this](float, float) { calls.push_back("end"); };
        handler->onClick = [this] { calls.push_back("click"); };
        handler->onDoubleClick = [this] { calls.push_back("double"); };
        Frame();
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
};

TEST_F(EventHandlerTest, DragBeginsOnceItLeavesTheCircle) {
    // Within 35 px of the start: drags but no begin.
    Drag({{200, 200}, {215, 200}, {230, 200}, {220, 210}});
    // The farthest point is 30 px from the start, so begin stays out, yet drag and end are still
    // reported.
    EXPECT_EQ(Count("begin"), 0);
    EXPECT_GT(Count("drag"), 0);
    EXPECT_EQ(Count("end"), 1);

    calls.clear();
    // (260, 200) is 60 px out and triggers begin; coming back to the start does not arm it again.
    Drag({{200, 200}, {215, 200}, {260, 200}, {300, 200}, {200, 200}});
    EXPECT_EQ(Count("begin"), 1);
    EXPECT_EQ(Count("end"), 1);
}

TEST_F(EventHandlerTest, DoubleClickNeedsTwoClicksWithinHalfASecond) {
    struct Case {
        double gap;
        int clicks;
        int doubles;
    };
    // A double click uses up both its clicks: at 0.4 s apart, three clicks make one pair and a
    // leftover, and four make two pairs. At 0.6 s no pair is close enough. Clicks that form a
    // double still count as clicks.
    for (Case c : {Case{0.4, 2, 1}, Case{0.4, 3, 1}, Case{0.4, 4, 2}, Case{0.6, 4, 0}}) {
        calls.clear();
        Frame(10);  // far from any earlier click
        for (int i = 0; i < c.clicks; ++i) {
            events->input().Tap({200, 200});
            Frame(i == 0 ? 0.05 : c.gap);
        }
        EXPECT_EQ(Count("click"), c.clicks) << c.gap << " x" << c.clicks;
        EXPECT_EQ(Count("double"), c.doubles) << c.gap << " x" << c.clicks;
    }
}

TEST_F(EventHandlerTest, DisablingDropsCallbacksAndKeepsTheScrollView) {
    auto* scroll = Box("scroll", {600, 600}, {100, 100})->AddComponent<ScrollRect>();
    handler->mScrollRect = scroll;
    PointerEventData data;
    data.position = {200, 200};
    handler->OnBeginDrag(data);
    // Disabling clears the callbacks and the drag record, and enabling again restores neither, so
    // the later move of about 283 px, far beyond the circle, stays silent.
    handler->set_enabled(false);
    handler->set_enabled(true);
    EXPECT_EQ(handler->mScrollRect.get(), scroll);
    // The record was reset: moving far does not begin a drag, and nothing is called.
    data.position = {400, 400};
    handler->OnDrag(data);
    handler->OnPointerClick(data);
    EXPECT_TRUE(calls.empty());
}
