/*
 * Checks the scale EzUIPressScale takes as its rest state and the tween between that and the
 * pressed scale. The rest scale is read once the component has run a frame, so the tests step
 * before they use it. Pointer events are then called directly, and further steps let the tween
 * finish.
 */
#include "platform/tween/Tweens.h"
#include "platform/ui/PointerEventData.h"
#include "ui/EzUIPressScale.h"
#include "WidgetFixture.h"

using namespace platform;

struct PressScaleTest : WidgetTest {
    void TearDown() override {
        WidgetTest::TearDown();
        // Tweens are shared beyond one test, so leftovers are cleared once the widgets are gone.
        Tweens::Reset();
    }
};

TEST_F(PressScaleTest, RestScaleFallsBackToOneForCollapsedObjects) {
    struct Case {
        Vector3 start, rest;
    };
    // One tiny axis is enough to replace the whole vector with ones: 0.05 or 0.09 does it, while 2
    // is kept. The pressed scale is 0.8 of the result.
    for (Case c : {Case{{0.05f, 1, 1}, {1, 1, 1}}, Case{{1, 0.09f, 1}, {1, 1, 1}}, Case{{2, 2, 1}, {2, 2, 1}}}) {
        auto* go = UiObject("btn");
        go->transform()->set_localScale(c.start);
        auto* p = go->AddComponent<EzUIPressScale>();
        Step();
        EXPECT_EQ(p->initScale(), c.rest);
        EXPECT_EQ(p->desScale(), (Vector3{c.rest.x * 0.8f, c.rest.y * 0.8f, c.rest.z * 0.8f}));
    }
}

TEST_F(PressScaleTest, PressShrinksAndReleaseRestoresOverATenthOfASecond) {
    auto* go = UiObject("btn");
    auto* p = go->AddComponent<EzUIPressScale>();
    Step();
    PointerEventData data;
    p->OnPointerDown(data);
    Step(2);
    // Exact equality holds because a finished tween lands on its end value.
    EXPECT_EQ(go->transform()->localScale(), (Vector3{0.8f, 0.8f, 0.8f}));
    p->OnPointerUp(data);
    Step(2);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 1}));
}
