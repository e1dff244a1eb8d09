/*
 * Checks how a cloud mask lays out its clouds and how it fades them through the CanvasGroup on the
 * same object. Make builds a fresh mask with its prefab, calls Init with the range and points the
 * fixture's fields at the newest objects. The tests then call Show and Hide and advance time with
 * Frame to sample the group's alpha.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/PresentationFixture.h"
#include "presentation/QoroUICloudMask.h"

using namespace platform;

namespace {

struct CloudMaskTest : PresentationTest {
    CanvasGroup* group = nullptr;
    RectTransform* prefab = nullptr;

    QoroUICloudMask* Make(float x, float y) {
        // The fixed seed makes the random offsets and scales repeat from run to run; the layout
        // test still checks ranges, not exact draws.
        Random::InitState(3);
        prefab = NewRect("Cloud", nullptr, {80, 40});
        RectTransform* r = NewRect("Clouds", nullptr, {1280, 720});
        group = r->gameObject()->AddComponent<CanvasGroup>();
        auto* m = r->gameObject()->AddComponent<QoroUICloudMask>();
        m->CloudPrefab = prefab;
        m->Init(x, y);
        return m;
    }
};

}  // namespace

TEST_F(CloudMaskTest, CloudsHangFromTheSideTheRangeNames) {
    struct Case {
        float x, y;
        float anchorX, spacing, jitterMin, jitterMax;
    };
    const Case cases[] = {
        {0, 1, 0, 110, 110, 160},
        {1, 0, 1, -110, -160, -110},
        {1, 1, 1, -110, -160, -110},
    };
    for (const Case& c : cases) {
        QoroUICloudMask* m = Make(c.x, c.y);
        // Starting from -110 in each case shows both outcomes: the range {0, 1} turns it into 110,
        // the other two leave it negative.
        m->GridSpacingX = -110;  // the side decides the sign
        m->Show(false);
        ASSERT_EQ(m->clouds().size(), 40u);
        EXPECT_EQ(m->GridSpacingX, c.spacing);
        for (size_t i = 0; i < 40; ++i) {
            auto* r = static_cast<RectTransform*>(m->clouds()[i]->transform());
            // Clouds are stored column by column, four to a column, so 40 clouds make ten columns;
            // index 7 is column 1, row 3.
            int b = static_cast<int>(i) / 4, row = static_cast<int>(i) % 4;
            EXPECT_EQ(r->parent(), m->transform());
            EXPECT_TRUE(r->gameObject()->activeSelf());
            EXPECT_EQ(r->anchorMin(), (Vector2{c.anchorX, 0.5f}));
            EXPECT_EQ(r->anchorMax(), (Vector2{c.anchorX, 0.5f}));
            // Taking off the column's offset leaves the random part. With spacing 110, a cloud in
            // column 1 may stand from x = 220 up to, but not at, 270, and on a whole number.
            float j = r->anchoredPosition().x - c.spacing * static_cast<float>(b);
            EXPECT_GE(j, c.jitterMin);
            EXPECT_LT(j, c.jitterMax);
            EXPECT_EQ(j, std::floor(j));
            // Rows are 40 apart and shifted by 1.6 rows, so row 0 is centred on -64 and row 3 on
            // 56. The lower bound has a little slack for float rounding.
            float k = r->anchoredPosition().y - (static_cast<float>(row) - 1.6f) * 40;
            EXPECT_GE(k, -50.001f);
            EXPECT_LT(k, 50);
            Vector3 s = r->localScale();
            EXPECT_GE(s.y, 0.8f);
            EXPECT_LE(s.y, 1);
            // The horizontal scale may be negative, which mirrors the cloud, but its size equals
            // the vertical scale.
            EXPECT_EQ(std::fabs(s.x), s.y);
            EXPECT_EQ(s.z, s.y);
        }
        // Showing a second time must reuse the 40 clouds, not add another 40.
        m->Show(false);
        EXPECT_EQ(m->clouds().size(), 40u);
    }
}

TEST_F(CloudMaskTest, ShowFadesInAndHideTweenGoesAtOnce) {
    QoroUICloudMask* m = Make(0, 1);
    m->Show(true);
    EXPECT_EQ(group->alpha(), 0);
    Frame(0.1);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    Frame(0.15);
    EXPECT_EQ(group->alpha(), 1);

    m->Hide(false);
    // The two flags have opposite senses: Show(true) fades in, while Hide(false) fades out and
    // Hide(true) drops the alpha to 0 at once.
    EXPECT_EQ(group->alpha(), 1);
    Frame(0.1);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    Frame(0.15);
    EXPECT_EQ(group->alpha(), 0);

    // A fade still running does not undo a later change.
    m->Show(true);
    Frame(0.05);
    m->Hide(true);
    EXPECT_EQ(group->alpha(), 0);
    // This frame is longer than a whole fade, so the fade-in cut off after 0.05 would have brought
    // the alpha back to 1 had it still been running.
    Frame(0.3);
    EXPECT_EQ(group->alpha(), 0);
    m->Show(false);
    EXPECT_EQ(group->alpha(), 1);
}

TEST_F(CloudMaskTest, ShowBeforeInitIsLogged) {
    RectTransform* r = NewRect("Clouds");
    r->gameObject()->AddComponent<CanvasGroup>();
    auto* m = r->gameObject()->AddComponent<QoroUICloudMask>();
    // Without Init neither call creates clouds, and each logs one error, which makes the two
    // counted below.
    m->Show(true);
    m->Hide(true);
    EXPECT_TRUE(m->clouds().empty());
    EXPECT_EQ(log.errors.size(), 2u);
}
