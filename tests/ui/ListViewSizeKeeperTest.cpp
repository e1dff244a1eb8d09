/*
 * Checks how ListViewSizeKeeper sizes its container and places its elements. Along the stacking
 * axis it adds up sizes, gaps and paddings; across it takes the largest element plus paddings.
 * Children count when they are active and carry a list item component. UpdateSizeAndElements does
 * the work, so fields and children are set up before it is called.
 */
#include "ui/ListViewSizeKeeper.h"

#include "ui/ListViewItem.h"
#include "PointerFixture.h"

using namespace platform;

namespace {
// Reports a size chosen by the test.
struct Sized : ListViewItem {
    Vector2 size;
    Vector2 Size() const override { return size; }
};
}  // namespace

struct ListViewSizeKeeperTest : PointerTest {
    ListViewSizeKeeper* keeper = nullptr;
    GameObject* root = nullptr;

    void SetUp() override {
        PointerTest::SetUp();
        root = Box("container", {300, 300}, {10, 10});
        keeper = root->AddComponent<ListViewSizeKeeper>();
        // Horizontal stacks use the x value as their gap, vertical ones the y value.
        keeper->spacing = {4, 10};
    }
    Sized* Element(Vector2 size, bool active = true) {
        GameObject* go = Box("e", {0, 0}, size, root);
        auto* e = go->AddComponent<Sized>();
        e->size = size;
        go->SetActive(active);
        return e;
    }
    Vector2 Pos(Sized* e) const {
        Vector3 p = e->transform()->localPosition();
        return {p.x, p.y};
    }
};

TEST_F(ListViewSizeKeeperTest, VerticalStackSumsHeightsAndSkipsInactiveChildren) {
    Sized* a = Element({80, 100});
    // This child and the plain one below are far larger than the rest, so counting either would
    // show in both dimensions.
    Element({500, 500}, false);
    Box("plain", {0, 0}, {900, 900}, root);  // not an element
    Sized* b = Element({60, 50});
    keeper->SetPadding(5, 5);
    keeper->set_PaddingLeft(2);
    keeper->set_PaddingRight(3);
    keeper->UpdateSizeAndElements();
    Rect r = keeper->RectT()->rect();
    // Height is 100 + 50 + one gap of 10 + paddings 5 + 5. Width is the wider element, 80, plus 2
    // + 3.
    EXPECT_FLOAT_EQ(r.height, 170);
    EXPECT_FLOAT_EQ(r.width, 85);
    // Top group, centred pivot: starts at the top-left corner inside the paddings.
    EXPECT_EQ(Pos(a), (Vector2{-42.5f + 2, 85 - 5}));
    // The second element starts one height and one gap lower: 100 + 10 = 110.
    EXPECT_EQ(Pos(b), (Vector2{-42.5f + 2, 85 - 5 - 110}));
}

TEST_F(ListViewSizeKeeperTest, HorizontalStackSwapsTheAxesAndBottomGroupStartsLow) {
    keeper->isHorizontal = true;
    keeper->GroupPosition = 1;
    Sized* a = Element({30, 20});
    Sized* b = Element({40, 60});
    // SetPadding works along the stacking axis, so here it sets left and right and leaves the top
    // at 0.
    keeper->SetPadding(10, 6);
    EXPECT_FLOAT_EQ(keeper->PaddingLeft(), 10);
    EXPECT_FLOAT_EQ(keeper->PaddingTop(), 0);
    EXPECT_FLOAT_EQ(keeper->GetSpacing(), 4);
    keeper->UpdateSizeAndElements();
    Rect r = keeper->RectT()->rect();
    EXPECT_FLOAT_EQ(r.width, 30 + 4 + 40 + 16);
    EXPECT_FLOAT_EQ(r.height, 60);
    // Elements hang from one line: the bottom edge at -30 plus the tallest height, 60. The element
    // of height 20 gets the same y as the one of 60.
    EXPECT_EQ(Pos(a), (Vector2{-45 + 10, -30 + 60}));
    EXPECT_EQ(Pos(b), (Vector2{-45 + 10 + 34, -30 + 60}));
}

TEST_F(ListViewSizeKeeperTest, WithoutElementsOnlyPaddingsAndOneNegativeGapRemain) {
    keeper->SetPadding(20, 20);
    keeper->UpdateSizeAndElements();
    // Gaps are counted as elements minus one, so none gives -1 * 10 on top of the paddings of 40.
    EXPECT_FLOAT_EQ(keeper->RectT()->rect().height, 40 - 10);
    EXPECT_FLOAT_EQ(keeper->RectT()->rect().width, 0);
}
