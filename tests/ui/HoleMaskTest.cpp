/*
 * Checks a full-screen style mask that blocks presses except inside a hole. SetTarget takes the
 * hole's corners, moves the hole transform to match and rebuilds the mesh as a frame around it;
 * HoleFor derives those corners from another transform, once or while it moves. Drawing depends on
 * the target corners, whereas raycasts depend on the hole transform, so the two can differ until a
 * target is set.
 */
#include "framework/Global.h"
#include "ui/HoleMask.h"
#include "WidgetFixture.h"

using namespace platform;

struct HoleMaskTest : WidgetTest {
    GameObject* maskObj = UiObject("mask");
    HoleMask* mask = maskObj->AddComponent<HoleMask>();
    // The hole is a child of the mask, so its anchored position is in the mask's own space,
    // centred on the 800 x 600 rectangle.
    RectTransform* hole = static_cast<RectTransform*>(UiObject("hole", maskObj)->transform());

    void SetUp() override {
        WidgetTest::SetUp();
        static_cast<RectTransform*>(maskObj->transform())->set_sizeDelta({800, 600});
        mask->set_color({0, 0, 0, 0.5f});
        mask->hole = hole;
    }
    void TearDown() override {
        WidgetTest::TearDown();
        // The Global instance outlives a test, and the HoleFor test begins by relying on there
        // being none.
        Global::ResetInstanceForTests();
    }
    std::vector<Vector2> Positions() {
        std::vector<Vector2> out;
        for (const UIVertex& v : mask->mesh().vertices()) out.push_back({v.position.x, v.position.y});
        return out;
    }
};

TEST_F(HoleMaskTest, NoHoleDrawsAPlainQuadButStillLetsPressesThroughTheHoleRect) {
    hole->set_sizeDelta({20, 20});
    EXPECT_EQ(mask->mesh().currentVertCount(), 4);
    // The 20 x 20 hole reaches 10 from the centre: (5, 5) falls inside and passes through, (50, 5)
    // is blocked.
    EXPECT_FALSE(mask->Raycast({5, 5}, nullptr));
    EXPECT_TRUE(mask->Raycast({50, 5}, nullptr));
    mask->hole = nullptr;
    EXPECT_TRUE(mask->Raycast({5, 5}, nullptr));
}

TEST_F(HoleMaskTest, TargetCornersCutAFrameOfEightTriangles) {
    mask->SetTarget(-10, -20, 30, 40);
    // Arguments are left, bottom, right, top. The centre is ((-10 + 30) / 2, (-20 + 40) / 2) =
    // (10, 10), and the size is 30 + 10 by 40 + 20.
    EXPECT_EQ(hole->anchoredPosition(), (Vector2{10, 10}));
    EXPECT_EQ(hole->sizeDelta(), (Vector2{40, 60}));
    // Outer corners come first, then inner ones, both clockwise from the top left, so inner corner
    // i is vertex i + 4.
    EXPECT_EQ(Positions(), (std::vector<Vector2>{
                               {-400, 300}, {400, 300}, {400, -300}, {-400, -300},
                               {-10, 40}, {30, 40}, {30, -20}, {-10, -20}}));
    // A side takes two triangles: the top one is 4, 0, 1 and 4, 1, 5. The last side wraps round to
    // vertices 0 and 4.
    EXPECT_EQ(mask->mesh().indices(), (std::vector<int>{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6,
                                                        6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4}));
    for (const UIVertex& v : mask->mesh().vertices()) EXPECT_EQ(v.color, (Color{0, 0, 0, 0.5f}));

    // An odd size is planted on the hole as a probe: a repeated SetTarget that did any work would
    // overwrite it with 40 x 60.
    hole->set_sizeDelta({1, 1});
    mask->SetTarget(-10, -20, 30, 40);  // unchanged: neither the hole nor the mesh is touched
    EXPECT_FALSE(mask->verticesDirty());
    EXPECT_EQ(hole->sizeDelta(), (Vector2{1, 1}));
}

TEST_F(HoleMaskTest, HoleForPlacesOnceOrFollowsAndStopHoleHides) {
    auto* target = static_cast<RectTransform*>(UiObject("target")->transform());
    target->set_sizeDelta({40, 20});
    target->set_anchoredPosition({100, 50});
    mask->HoleFor(target, false, false);  // no global component yet: nothing placed
    EXPECT_EQ(mask->targetMax(), (Vector2{}));

    GameObject::Create("Global")->AddComponent<Global>();
    // Put to sleep so that HoleFor can be seen to wake it.
    maskObj->SetActive(false);
    Step();
    mask->HoleFor(target, true, false);
    EXPECT_TRUE(maskObj->activeSelf());
    // A 40 x 20 target centred on (100, 50) spans 100 - 20 to 100 + 20 and 50 - 10 to 50 + 10.
    EXPECT_EQ(mask->targetMin(), (Vector2{80, 40}));
    EXPECT_EQ(mask->targetMax(), (Vector2{120, 60}));

    // With the last argument true the target is read again as frames pass, so moving it to the
    // origin shifts the corners after one step.
    mask->HoleFor(target, true, true);
    target->set_anchoredPosition({0, 0});
    Step();
    EXPECT_EQ(mask->targetMin(), (Vector2{-20, -10}));
    mask->StopHole();
    EXPECT_FALSE(maskObj->activeSelf());
    EXPECT_EQ(mask->target.get(), nullptr);
}
