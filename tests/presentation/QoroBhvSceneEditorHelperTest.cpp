/*
 * Checks the helper that lays out coin points under a scene area. SetCoinsPosition sorts the
 * area's children from top to bottom, renames and scales them, marks each with a
 * QoroBhvPositionItem and gives empty points a coin. ClearCoinsPosition takes the markers and
 * coins away again. The fixture supplies a 300 x 400 area and the coin prefab, and each test adds
 * points at heights of its own choosing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/QoroBhvPositionItem.h"
#include "presentation/QoroBhvSceneEditorHelper.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

namespace {

struct EditorHelperTest : PresentationTest {
    RectTransform* area = nullptr;
    QoroBhvSceneEditorHelper* helper = nullptr;
    GameObject* coin = nullptr;

    void SetUp() override {
        PresentationTest::SetUp();
        // The height matters: with 400 units, the area spans y from 200 down to -200, the range
        // over which points are scaled.
        area = NewRect("Area", nullptr, {300, 400});
        helper = area->gameObject()->AddComponent<QoroBhvSceneEditorHelper>();
        coin = GameObject::Create("SceneCoin");
        helper->SceneCoinPrefab = coin;
    }
    RectTransform* Point(const std::string& name, float y) {
        RectTransform* r = NewRect(name, area, {10, 10});
        r->set_anchoredPosition({0, y});
        return r;
    }
    // Children are listed in sibling order, so this shows both the sorting and the renaming.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& c : area->gameObject()->children()) out.push_back(c->name());
        return out;
    }
};

}  // namespace

TEST_F(EditorHelperTest, ArrangesPointsTopToBottomScaledByDepth) {
    // Points are created out of order so that sorting has work to do, and "above" lies beyond the
    // top edge of 200.
    RectTransform* middle = Point("middle", 0);
    RectTransform* bottom = Point("bottom", -200);
    RectTransform* above = Point("above", 260);
    RectTransform* top = Point("top", 200);
    RectTransform* low = Point("low", -100);
    GameObject* own = GameObject::Create("own", low);
    helper->SetCoinsPosition();

    EXPECT_EQ(Names(), (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4"}));
    struct Case {
        RectTransform* point;
        int order;
        float scale;
    };
    // Scale grows linearly from 0.2 at the top to 0.6 at the bottom: y = -100 lies 300 / 400 of
    // the way down, giving 0.2 + 0.75 * 0.4 = 0.5. For y = 260 the line would give 0.14, but it is
    // held at 0.2.
    for (Case c : {Case{above, 0, 0.2f}, Case{top, 1, 0.2f}, Case{middle, 2, 0.4f}, Case{low, 3, 0.5f},
                   Case{bottom, 4, 0.6f}}) {
        EXPECT_EQ(c.point->GetSiblingIndex(), c.order);
        EXPECT_EQ(c.point->localScale(), (Vector3{c.scale, c.scale, 1})) << c.order;
        EXPECT_NE(c.point->GetComponent<QoroBhvPositionItem>(), nullptr);
        ASSERT_EQ(c.point->childCount(), 1);
    }
    // A point with a child of its own gets no coin.
    EXPECT_EQ(low->GetChild(0)->gameObject(), own);
    EXPECT_EQ(top->GetChild(0)->gameObject()->name(), "SceneCoin(Clone)");
    EXPECT_EQ(top->GetChild(0)->localPosition(), (Vector3{}));

    // Arranging again adds neither coins nor markers.
    helper->SetCoinsPosition();
    EXPECT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->gameObject()->GetComponents<QoroBhvPositionItem>().size(), 1u);
}

TEST_F(EditorHelperTest, ClearRemovesFirstChildrenAndMarkers) {
    RectTransform* a = Point("a", 100);
    RectTransform* b = Point("b", -100);
    helper->SetCoinsPosition();
    // The extra child comes after the coin. Clearing removes just the child at index 0, whatever
    // it is, so "extra" survives and moves up to that index.
    GameObject::Create("extra", a);
    helper->ClearCoinsPosition();
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(a->GetChild(0)->name(), "extra");
    EXPECT_EQ(b->childCount(), 0);
    EXPECT_EQ(a->GetComponent<QoroBhvPositionItem>(), nullptr);
    EXPECT_EQ(b->GetComponent<QoroBhvPositionItem>(), nullptr);
}

TEST_F(EditorHelperTest, CompareOrdersHigherFirst) {
    RectTransform* hi = Point("hi", 5);
    RectTransform* lo = Point("lo", -5);
    // The comparison is by descending y: a negative result puts the first argument earlier, and
    // equal heights give 0.
    EXPECT_EQ(QoroBhvSceneEditorHelper::CompareRectTransformAnchoredPosY(hi, lo), -1);
    EXPECT_EQ(QoroBhvSceneEditorHelper::CompareRectTransformAnchoredPosY(lo, hi), 1);
    EXPECT_EQ(QoroBhvSceneEditorHelper::CompareRectTransformAnchoredPosY(hi, hi), 0);
}
