/*
 * Checks how QoroBhvLRAdapter shifts its rectangle sideways for a screen notch in landscape. The
 * first test calls the orientation handler directly. The second goes through ViewLocator, from
 * which an adapter takes its state on waking and hears of later turns.
 */
#include <gtest/gtest.h>

#include "presentation/QoroBhvLRAdapter.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

namespace {

struct LRAdapterTest : PresentationTest {
    QoroBhvLRAdapter* Adapter(LRAdapterType side, Vector2 start = {7, 7}) {
        RectTransform* r = NewRect("Side");
        r->set_anchoredPosition(start);
        // The object stays inactive until AdapterType is set, because activation wakes the
        // adapter, and the waking code already needs to know its side.
        r->gameObject()->SetActive(false);
        auto* a = r->gameObject()->AddComponent<QoroBhvLRAdapter>();
        a->AdapterType = side;
        r->gameObject()->SetActive(true);
        return a;
    }
    static Vector2 At(QoroBhvLRAdapter* a) { return Rect(a->gameObject())->anchoredPosition(); }
};

}  // namespace

TEST_F(LRAdapterTest, MovesAwayFromTheNotchOnItsOwnSideOnly) {
    using O = ScreenOrientation;
    struct Case {
        LRAdapterType side;
        O ori;
        Vector2 expected;
    };
    // Both axes are written on a landscape turn, so the start of (7, 7) becomes (-44, 0) or (0,
    // 0). The Portrait and Unknown rows keep (7, 7), which tells "left alone" apart from "reset to
    // zero".
    const Case cases[] = {
        {LRAdapterType::Right, O::LandscapeRight, {-44, 0}}, {LRAdapterType::Right, O::LandscapeLeft, {0, 0}},
        {LRAdapterType::Right, O::Portrait, {7, 7}},         {LRAdapterType::Left, O::LandscapeLeft, {44, 0}},
        {LRAdapterType::Left, O::LandscapeRight, {0, 0}},    {LRAdapterType::Left, O::Unknown, {7, 7}},
    };
    for (const Case& c : cases) {
        QoroBhvLRAdapter* a = Adapter(c.side);
        a->OnLROrientationChanged(c.ori, 44);
        EXPECT_EQ(At(a), c.expected) << static_cast<int>(c.side) << " " << static_cast<int>(c.ori);
    }
}

TEST_F(LRAdapterTest, WakingRegistersWithTheViewsAndAppliesTheirState) {
    ViewLocator* views = AddViews();
    views->LRAdapterPixs = 30;
    views->ScreenOrientation = ScreenOrientation::LandscapeRight;
    QoroBhvLRAdapter* right = Adapter(LRAdapterType::Right);
    EXPECT_EQ(At(right), (Vector2{-30, 0}));

    // The views tell registered adapters of a turn.
    Screen::set_orientation(ScreenOrientation::LandscapeLeft);
    views->SetNeedLRAdapter(true);
    EXPECT_EQ(At(right), (Vector2{0, 0}));
    QoroBhvLRAdapter* left = Adapter(LRAdapterType::Left);
    EXPECT_EQ(At(left), (Vector2{30, 0}));

    // A destroyed adapter has left the list; the others are still told.
    engine->DestroyImmediate(right->gameObject());
    // No SetNeedLRAdapter call follows this turn; the frame alone must make the views notice it.
    Screen::set_orientation(ScreenOrientation::LandscapeRight);
    Frame();
    EXPECT_EQ(At(left), (Vector2{0, 0}));
}
