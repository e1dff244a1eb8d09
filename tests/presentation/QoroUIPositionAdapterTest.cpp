/*
 * Checks an adapter that scales a position designed for a 1280 by 720 view to the width of the
 * actual views. It places its rectangle on activation and again when the rectangle's size changes,
 * and leaves it alone while there are no views to measure.
 */
#include <gtest/gtest.h>

#include "presentation/QoroUIPositionAdapter.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

TEST_F(PresentationTest, PositionAdapterScalesTheDesignPositionByTheViewsWidth) {
    struct Case {
        Vector2 root;
        float scaleToWidth;
        Vector2 expected;
    };
    // The design height follows the width through ScaleToWidth, not the root's height.
    for (Case c : {Case{{1920, 1080}, 0.5625f, {150, 75}}, Case{{1280, 720}, 0.5625f, {100, 50}},
                   Case{{960, 720}, 0.5625f, {75, 37.5f}}, Case{{1920, 1080}, 0.75f, {150, 100}},
                   Case{{1280, 720}, 0.5f, {100, 44.444443f}}}) {
        // Each case needs views of its own size, so the locator must first forget those of the
        // case before.
        ViewLocator::ResetInstanceForTests();
        ViewLocator* views = AddViews(c.root);
        RectTransform* r = NewRect("Item", views->transform(), {10, 10});
        r->gameObject()->SetActive(false);
        auto* a = r->gameObject()->AddComponent<QoroUIPositionAdapter>();
        a->AnchorPos = {100, 50};
        a->ScaleToWidth = c.scaleToWidth;
        r->gameObject()->SetActive(true);
        // x is 100 * width / 1280 and y is 50 * (width * ScaleToWidth) / 720. A width of 960 with
        // 0.5625 gives 75 and 50 * 540 / 720 = 37.5; the root's height of 720 does not enter.
        EXPECT_EQ(r->anchoredPosition().x, c.expected.x) << c.root.x << " " << c.scaleToWidth;
        EXPECT_FLOAT_EQ(r->anchoredPosition().y, c.expected.y) << c.root.x << " " << c.scaleToWidth;
    }
}

TEST_F(PresentationTest, PositionAdapterFollowsItsRectangleAndWaitsForTheViews) {
    RectTransform* r = NewRect("Item", nullptr, {10, 10});
    r->set_anchoredPosition({3, 4});
    r->gameObject()->SetActive(false);
    auto* a = r->gameObject()->AddComponent<QoroUIPositionAdapter>();
    a->AnchorPos = {100, 50};
    a->ScaleToWidth = 0.5625f;
    r->gameObject()->SetActive(true);
    EXPECT_EQ(r->anchoredPosition(), (Vector2{3, 4}));

    AddViews({2560, 1440});
    // Resizing the item itself makes the adapter try again, now with views to measure: 2560 is
    // twice the design width, so the position doubles.
    r->set_sizeDelta({20, 20});
    EXPECT_EQ(r->anchoredPosition(), (Vector2{200, 100}));
}
