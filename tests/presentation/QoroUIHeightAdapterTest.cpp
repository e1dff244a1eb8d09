/*
 * Checks that the adapter sets a rectangle's height to its width times ScaleToWidth, both on
 * activation and on later width changes. No frame is run: the height is right as soon as the size
 * changes.
 */
#include <gtest/gtest.h>

#include "presentation/QoroUIHeightAdapter.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

TEST_F(PresentationTest, HeightAdapterKeepsHeightAMultipleOfWidth) {
    RectTransform* parent = NewRect("Parent", nullptr, {1000, 1000});
    RectTransform* r = NewRect("Panel", parent, {400, 50});
    r->gameObject()->SetActive(false);
    r->gameObject()->AddComponent<QoroUIHeightAdapter>()->ScaleToWidth = 0.5f;
    r->gameObject()->SetActive(true);
    // 400 * 0.5 = 200, in place of the 50 it was made with.
    EXPECT_EQ(r->rect().height, 200);

    r->set_sizeDelta({600, r->sizeDelta().y});
    EXPECT_EQ(r->rect().height, 300);

    // Stretched anchors are kept: the size follows through the size delta.
    RectTransform* s = NewRect("Stretched", parent, {0, 0});
    s->set_anchorMin({0, 0.25f});
    s->set_anchorMax({0.5f, 0.75f});
    s->gameObject()->SetActive(false);
    s->gameObject()->AddComponent<QoroUIHeightAdapter>()->ScaleToWidth = 0.25f;
    s->gameObject()->SetActive(true);
    // The anchors span half of the parent's 1000, so the width is 500 and the height 500 * 0.25 =
    // 125. They also span 500 vertically, so the size delta has to be -375.
    EXPECT_EQ(s->rect().height, 125);
    EXPECT_EQ(s->anchorMin(), (Vector2{0, 0.25f}));
    parent->set_sizeDelta({2000, 1000});
    // Resizing the parent alone is enough: the width becomes 1000 and the height 250.
    EXPECT_EQ(s->rect().height, 250);
}
