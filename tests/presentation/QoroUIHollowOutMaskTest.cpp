/*
 * Checks the mesh of a cover with a rectangular hole in it, and when that mesh is rebuilt.
 * SetTarget works out the hole's corners, targetMin and targetMax, in the mask's own space and
 * marks the vertices dirty if they changed; mesh builds from them and clears the mark. Without a
 * target the cover is one plain quad.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "presentation/PresentationFixture.h"
#include "presentation/QoroUIHollowOutMask.h"

using namespace platform;

namespace {

struct HollowOutTest : PresentationTest {
    RectTransform* rect = nullptr;
    QoroUIHollowOutMask* mask = nullptr;

    void SetUp() override {
        PresentationTest::SetUp();
        AddMainCamera();
        rect = NewRect("Cover", nullptr, {400, 300});
        // The off-centre pivot makes the 400 by 300 rectangle run from -100 to 300 across and -150
        // to 150 up, so a mesh that ignored the pivot would show.
        rect->set_pivot({0.25f, 0.5f});
        mask = rect->gameObject()->AddComponent<QoroUIHollowOutMask>();
        mask->set_color({0, 0, 0, 0.5f});
    }
    static std::vector<Vector3> Positions(const VertexHelper& vh) {
        std::vector<Vector3> out;
        for (const UIVertex& v : vh.vertices()) out.push_back(v.position);
        return out;
    }
};

}  // namespace

TEST_F(HollowOutTest, NullTargetCoversTheWholeRectangle) {
    // The offset and size are ignored when the target is null: both corners stay zero and no hole
    // is cut.
    mask->SetTarget(nullptr, {5, 5, 0}, 10, 10);
    EXPECT_EQ(mask->targetMin(), (Vector3{}));
    EXPECT_EQ(mask->targetMax(), (Vector3{}));
    const VertexHelper& vh = mask->mesh();
    EXPECT_EQ(vh.currentVertCount(), 4);
    EXPECT_EQ(vh.currentIndexCount(), 6);
}

TEST_F(HollowOutTest, FrameAroundTheHoleAtTheTarget) {
    RectTransform* target = NewRect("Target", rect, {20, 20});
    target->set_anchoredPosition({50, 20});
    mask->SetTarget(target, {10, 0, 0}, 40, 30);
    Vector3 c = mask->targetMin() + (mask->targetMax() - mask->targetMin()) * 0.5f;
    // The hole's size comes from the arguments, 40 by 30, not from the target's own 20 by 20.
    EXPECT_NEAR(mask->targetMax().x - mask->targetMin().x, 40, 1e-3);
    EXPECT_NEAR(mask->targetMax().y - mask->targetMin().y, 30, 1e-3);
    // The target is a child of the mask, so its local position is already in the mask's space and
    // only the offset is added.
    Vector3 expected = target->localPosition() + Vector3{10, 0, 0};
    EXPECT_NEAR(c.x, expected.x, 1e-3);
    EXPECT_NEAR(c.y, expected.y, 1e-3);

    const VertexHelper& vh = mask->mesh();
    Vector3 lo = mask->targetMin(), hi = mask->targetMax();
    // The outer corners come first, clockwise from the top left, then the hole's corners in the
    // same order; the indices below rely on this.
    EXPECT_EQ(Positions(vh), (std::vector<Vector3>{{-100, 150}, {300, 150}, {300, -150}, {-100, -150},
                                                   {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}}));
    // Two triangles fill each side of the frame, the first pair being the top strip between 0, 1,
    // 5 and 4. No triangle uses only the hole's corners 4 to 7, which is what leaves it open.
    EXPECT_EQ(vh.indices(), (std::vector<int>{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4}));
    for (const UIVertex& v : vh.vertices()) {
        EXPECT_EQ(v.color, (Color{0, 0, 0, 0.5f}));
        EXPECT_EQ(v.uv0, (Vector2{}));
    }

    // The hole stays put when the target moves, until SetTarget again; the
    // same hole again asks for no rebuild.
    target->set_anchoredPosition({-70, 0});
    EXPECT_FALSE(mask->verticesDirty());
    // The target has moved since the last call, so the same arguments now give other corners.
    mask->SetTarget(target, {10, 0, 0}, 40, 30);
    EXPECT_TRUE(mask->verticesDirty());
    mask->mesh();
    mask->SetTarget(target, {10, 0, 0}, 40, 30);
    EXPECT_FALSE(mask->verticesDirty());
}

TEST_F(HollowOutTest, TargetWithoutRectangleCentresOnTheOffset) {
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->set_localPosition({500, 500, 0});
    // The plain transform's own position, (500, 500), plays no part: the hole is centred on the
    // offset, 10 ± 2 across and 20 ± 3 up.
    mask->SetTarget(plain->transform(), {10, 20, 0}, 4, 6);
    EXPECT_EQ(mask->targetMin(), (Vector3{8, 17, 0}));
    EXPECT_EQ(mask->targetMax(), (Vector3{12, 23, 0}));
}
