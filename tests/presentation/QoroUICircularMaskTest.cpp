/*
 * Tests a circular reveal whose radius and centre are written to the material of an Image. The
 * radius starts at Range + RangeOffset and moves by Speed per second until it reaches Range, from
 * either side. Make configures the mask before it wakes, and the tests read the results back from
 * the material as the shader would see them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/addressables/Material.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "presentation/PresentationFixture.h"
#include "presentation/QoroUICircularMask.h"

using namespace platform;

namespace {

struct CircularMaskTest : PresentationTest {
    Material material;

    QoroUICircularMask* Make(int range, int offset, int speed, bool withMaterial = true) {
        RectTransform* r = NewRect("Mask", nullptr, {400, 200});
        // Activation shows the mask at once, so the image, its material and all settings have to
        // be in place before.
        r->gameObject()->SetActive(false);
        auto* img = r->gameObject()->AddComponent<Image>();
        if (withMaterial) img->set_material(&material);
        auto* m = r->gameObject()->AddComponent<QoroUICircularMask>();
        m->Range = range;
        m->RangeOffset = offset;
        m->Speed = speed;
        m->Anchor = {0.25f, 1};
        m->AnchorPos = {10, -20};
        r->gameObject()->SetActive(true);
        return m;
    }
    // What the reveal's shader reads.
    int Radius() const { return material.GetInt("_Silder"); }
    Vector4 Centre() const { return material.GetVector("_Center"); }
    std::vector<int> Radii(QoroUICircularMask*, int frames) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            // Frames last 0.1 seconds, so a speed of 250 moves the radius by 25 each frame.
            Frame(0.1);
            out.push_back(Radius());
        }
        return out;
    }
};

}  // namespace

TEST_F(CircularMaskTest, RadiusRisesInWholeStepsAndStopsAtRange) {
    QoroUICircularMask* m = Make(100, -100, 250);
    EXPECT_EQ(Radius(), 0);
    // 25 units a frame, rounded up, clamped at the range.
    EXPECT_EQ(Radii(m, 6), (std::vector<int>{25, 50, 75, 100, 100, 100}));
}

TEST_F(CircularMaskTest, PositiveOffsetShrinksToRange) {
    // The start is 100 + 30 = 130 and each frame takes off 12. The third step would reach 94,
    // below the range, and is held at 100.
    QoroUICircularMask* m = Make(100, 30, -120);
    EXPECT_EQ(Radius(), 130);
    EXPECT_EQ(Radii(m, 4), (std::vector<int>{118, 106, 100, 100}));
}

TEST_F(CircularMaskTest, ZeroOffsetShowsTheRangeAtOnce) {
    QoroUICircularMask* m = Make(80, 0, 500);
    EXPECT_EQ(Radius(), 80);
    EXPECT_EQ(Radii(m, 2), (std::vector<int>{80, 80}));
}

TEST_F(CircularMaskTest, CentreIsMeasuredFromTheRectangleCentre) {
    // AnchorPos (10, -20) is added to the anchor's place, (-100 + 10, 100 - 20), which gives (-90,
    // 80).
    QoroUICircularMask* m = Make(100, 0, 0);
    // Anchor (0.25, 1) of 400 x 200 lies at (-100, 100) from the centre.
    EXPECT_EQ(Centre(), (Vector4{-90, 80, 0, 0}));
    m->SetMaskAnchorPosX(0);
    EXPECT_EQ(Centre(), (Vector4{-100, 80, 0, 0}));
    m->SetMaskAnchorPosY(0);
    EXPECT_EQ(Centre(), (Vector4{-100, 100, 0, 0}));
    // The new offset takes effect when the anchor is set next, which starts the reveal again at
    // 100 - 50 = 50.
    m->RangeOffset = -50;
    m->SetMaskAnchorPos(5, 5);
    EXPECT_EQ(Centre(), (Vector4{-95, 105, 0, 0}));
    EXPECT_EQ(Radius(), 50);  // shown again
}

TEST_F(CircularMaskTest, WithoutMaterialNothingIsSetOrAnimated) {
    QoroUICircularMask* m = Make(100, -100, 250, false);
    // Called just to let three frames pass; the radii it returns are not used.
    Radii(m, 3);
    EXPECT_FALSE(material.HasProperty("_Silder"));
    EXPECT_FALSE(material.HasProperty("_Center"));
    EXPECT_EQ(m->range(), 100);
}
