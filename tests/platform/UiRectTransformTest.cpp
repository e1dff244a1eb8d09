/*
 * Checks RectTransform geometry by building small parent and child trees, setting anchors, pivot,
 * anchored position and size delta, and comparing the derived rectangle, local position and world
 * corners with hand-worked numbers. The tests also go the other way, from a local move or a
 * reparenting back to the anchored position. A counting behaviour records which objects hear of a
 * resize. The numbers rest on a fresh rectangle having its pivot and anchors in the centre, so a
 * 200 x 100 parent runs from (-100, -50) to (100, 50) in its own space.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

using namespace platform;

namespace {

struct UiRectTransformTest : ::testing::Test {
    Engine engine;
    // The cast is unchecked, so it holds only for objects made with CreateWith<RectTransform>, as
    // Make does.
    static RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
    static RectTransform* Make(const char* name, Transform* parent = nullptr) {
        return Rect(GameObject::CreateWith<RectTransform>(name, parent));
    }
};

// Rotation and scale leave rounding errors, so these comparisons allow 1e-3 per axis; the tests
// without rotation mostly compare exactly.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Counts the resize callbacks its object gets. It has to be added after the set-up calls that
// change sizes, or those would be counted too.
class ResizeProbe : public UIBehaviour {
public:
    int calls = 0;
    void OnRectTransformDimensionsChange() override { ++calls; }
};

TEST_F(UiRectTransformTest, WorldCornersUnderRotatedAndScaledParents) {
    // First case worked through: the corner anchor is (-100, -50) in the parent, and the offset
    // (10, 5) puts the bottom-left at (-90, -45). Doubling gives (-180, -90), the quarter turn
    // gives (90, -180), and the parent's position (10, 20) makes it (100, -160). The order of
    // scale, rotation, then translation matters.
    struct Case {
        const char* name;
        float parentRotZ, parentScale;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        std::array<Vector3, 4> world;  // bottom-left, top-left, top-right, bottom-right
    };
    // Parent: 200 x 100 around its centre, at (10, 20). Hand-computed corners.
    const Case cases[] = {
        {"fixed size, corner anchor, rotated 90 and doubled",
         90,
         2,
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 5},
         {30, 40},
         {Vector3{100, -160}, Vector3{20, -160}, Vector3{20, -100}, Vector3{100, -100}}},
        {"stretched with offsets, halved",
         0,
         0.5f,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-5, 2.5f},
         {-30, -15},
         {Vector3{-35, 0}, Vector3{-35, 42.5f}, Vector3{50, 42.5f}, Vector3{50, 0}}},
        {"right edge strip, rotated 180",
         180,
         1,
         {1, 0},
         {1, 1},
         {1, 0.5f},
         {0, 0},
         {20, 0},
         {Vector3{-70, 70}, Vector3{-70, -30}, Vector3{-90, -30}, Vector3{-90, 70}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* parent = Make("parent");
        parent->set_sizeDelta({200, 100});
        parent->set_anchoredPosition({10, 20});
        parent->set_localRotation(Quaternion::Euler(0, 0, c.parentRotZ));
        parent->set_localScale({c.parentScale, c.parentScale, c.parentScale});
        RectTransform* child = Make("child", parent);
        child->set_anchorMin(c.anchorMin);
        child->set_anchorMax(c.anchorMax);
        child->set_pivot(c.pivot);
        child->set_anchoredPosition(c.anchored);
        child->set_sizeDelta(c.sizeDelta);
        auto corners = child->GetWorldCorners();
        for (int i = 0; i < 4; ++i) ExpectNear(corners[i], c.world[i]);
    }
}

TEST_F(UiRectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* parent = Make("parent");
    parent->set_sizeDelta({200, 100});
    RectTransform* child = Make("child", parent);
    child->set_anchorMin({0, 0});
    child->set_anchorMax({1, 1});
    // The pivot is off centre so that an offset computed as if the pivot were in the middle would
    // show up.
    child->set_pivot({0.25f, 0.5f});
    child->set_offsetMin({10, 5});
    child->set_offsetMax({-30, -15});
    EXPECT_EQ(child->offsetMin(), (Vector2{10, 5}));
    EXPECT_EQ(child->offsetMax(), (Vector2{-30, -15}));
    // The offsets are insets from the anchored corners: 200 - 10 - 30 = 160 wide and 100 - 5 - 15
    // = 80 high.
    EXPECT_EQ(child->rect().size(), (Vector2{160, 80}));

    // Reaches the asked width through the size delta alone: the anchors span 200, so 150 needs a
    // delta of -50, and the anchors stay put.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    EXPECT_EQ(child->rect().width, 150);
    EXPECT_EQ(child->sizeDelta().x, -50);
    EXPECT_EQ(child->anchorMin(), (Vector2{0, 0}));

    // With both offsets at zero the child covers its parent exactly, whatever its pivot, so even
    // the world corners must match.
    child->set_offsetMin({});
    child->set_offsetMax({});
    EXPECT_EQ(child->sizeDelta(), (Vector2{}));
    EXPECT_EQ(child->anchoredPosition(), (Vector2{}));
    EXPECT_EQ(child->GetWorldCorners(), parent->GetWorldCorners());
}

TEST_F(UiRectTransformTest, ParentResizeKeepsAnchoredPositionAndTellsResizedChildren) {
    RectTransform* parent = Make("parent");
    parent->set_sizeDelta({200, 100});
    RectTransform* stretched = Make("stretched", parent);
    stretched->set_anchorMin({0, 0});
    stretched->set_anchorMax({1, 1});
    stretched->set_sizeDelta({});
    auto* stretchedProbe = stretched->gameObject()->AddComponent<ResizeProbe>();
    RectTransform* corner = Make("corner", stretched);
    corner->set_anchorMin({1, 1});
    corner->set_anchorMax({1, 1});
    corner->set_anchoredPosition({-10, -10});
    auto* cornerProbe = corner->gameObject()->AddComponent<ResizeProbe>();
    auto* parentProbe = parent->gameObject()->AddComponent<ResizeProbe>();

    // The stretched child grows with its parent and hears of it once. Its own child has both
    // anchors at one point, so its size depends on nothing above it.
    parent->set_sizeDelta({400, 300});
    EXPECT_EQ(parentProbe->calls, 1);
    EXPECT_EQ(stretchedProbe->calls, 1);
    EXPECT_EQ(cornerProbe->calls, 0);  // fixed size: it moves but keeps its size
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-10, -10}));
    // The top-right corner of the 400 x 300 rectangle is at (200, 150) from the centre, less 10 on
    // each axis.
    EXPECT_EQ(corner->localPosition(), (Vector3{190, 140}));

    // A disabled behaviour is not told, so its count stays at 1 while the parent's goes up to 2.
    stretchedProbe->set_enabled(false);
    parent->set_sizeDelta({500, 300});
    EXPECT_EQ(stretchedProbe->calls, 1);
    parent->set_anchoredPosition({5, 5});  // a move is no resize
    EXPECT_EQ(parentProbe->calls, 2);
}

TEST_F(UiRectTransformTest, MovesThroughThePlainTransformBecomeTheAnchoredPosition) {
    RectTransform* parent = Make("parent");
    parent->set_sizeDelta({200, 100});
    RectTransform* child = Make("child", parent);
    child->set_anchorMin({0, 0});
    child->set_anchorMax({0, 0});
    Transform* plain = child;
    // Set through the base class: the anchor is at (-100, -50), so a local (-60, -40) reads back
    // as an anchored (40, 10). The z value has no anchored counterpart and is kept as it is.
    plain->set_localPosition({-60, -40, 7});
    EXPECT_EQ(child->anchoredPosition(), (Vector2{40, 10}));
    parent->set_sizeDelta({300, 100});  // the corner anchor moves 50 left
    EXPECT_EQ(child->anchoredPosition(), (Vector2{40, 10}));
    EXPECT_EQ(child->localPosition(), (Vector3{-110, -40, 7}));

    // Reparenting that keeps the world position changes the anchored position.
    RectTransform* other = Make("other");
    other->set_sizeDelta({100, 100});
    other->set_anchoredPosition({-200, 0});
    Vector3 world = child->position();
    // The child stands at world (-110, -40), which is (90, -40) from the new parent's centre. That
    // parent's corner anchor is at (-50, -50), hence (140, 10).
    child->SetParent(other, true);
    ExpectNear(child->position(), world);
    EXPECT_EQ(child->anchoredPosition(), (Vector2{140, 10}));
}

TEST_F(UiRectTransformTest, InstantiateCarriesTheRectangle) {
    RectTransform* parent = Make("parent");
    parent->set_sizeDelta({200, 100});
    RectTransform* src = Make("view", parent);
    src->set_anchorMin({0, 0});
    src->set_anchorMax({1, 0.5f});
    src->set_pivot({0, 1});
    src->set_anchoredPosition({3, 4});
    src->set_sizeDelta({-20, 10});
    // The copy goes under the same parent, so its stretched anchors resolve against the same 200 x
    // 100 rectangle and the derived values can be compared directly.
    GameObject* copy = Instantiate(src->gameObject(), parent);
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->rect(), src->rect());
    EXPECT_EQ(rt->anchoredPosition(), src->anchoredPosition());
    EXPECT_EQ(rt->localPosition(), src->localPosition());
}

}  // namespace
