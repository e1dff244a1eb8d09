// The platform UI the components stand on, held to figures worked out by hand:
// where a rectangle lands for its anchors, how a layout group spaces its
// children, how far a clamped scroll view lets its content go, and which of
// two overlapping targets a press reaches.
#include <string>
#include <vector>

#include "PointerFixture.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/EventHandler.h"

using namespace platform;

namespace {

RectTransform* RectOf(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// The world rectangle as {min x, min y, max x, max y}.
std::vector<float> Corners(GameObject* go) {
    auto c = RectOf(go)->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

}  // namespace

struct PlatformUiTest : PointerTest {};

// A panel of 400 x 200 centred on (640, 360) spans x 440..840 and y 260..460.
TEST_F(PlatformUiTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
    GameObject* panel = Box("panel", {640, 360}, {400, 200});
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        std::vector<float> corners;
    };
    const Case cases[] = {
        {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {30, 20}, {470, 280, 570, 330}},
        {"top-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -5}, {750, 415, 830, 455}},
        {"centre anchor, centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {60, 20},
         {-100, 50},
         {510, 400, 570, 420}},
        {"stretched, shrunk by the size delta",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -60},
         {10, -5},
         {470, 285, 830, 425}},
        {"stretched across, bottom pivot",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 30},
         {0, 10},
         {440, 370, 840, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* child = Box(c.what, {0, 0}, {10, 10}, panel);
        RectTransform* rt = RectOf(child);
        rt->set_anchorMin(c.anchorMin);
        rt->set_anchorMax(c.anchorMax);
        rt->set_pivot(c.pivot);
        rt->set_sizeDelta(c.sizeDelta);
        rt->set_anchoredPosition(c.anchoredPosition);
        std::vector<float> got = Corners(child);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.corners[i], 1e-3) << "corner value " << i;
    }
}

// Children of 30, 40 and 50 high in a panel whose top is at 550 and left at
// 200, with 5 of top padding, 10 of left padding and 7 between children.
TEST_F(PlatformUiTest, AVerticalLayoutGroupStacksChildrenWithItsPaddingAndSpacing) {
    GameObject* panel = Box("panel", {300, 400}, {200, 300});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->set_padding({10, 0, 5, 0});
    group->set_spacing(7);
    group->set_childControlWidth(false);
    group->set_childControlHeight(false);
    group->set_childForceExpandWidth(false);
    group->set_childForceExpandHeight(false);
    std::vector<GameObject*> rows;
    for (float h : {30.0f, 40.0f, 50.0f}) rows.push_back(Box("row", {0, 0}, {100, h}, panel));
    Frame();
    const std::vector<std::vector<float>> expected = {
        {210, 515, 310, 545}, {210, 468, 310, 508}, {210, 411, 310, 461}};
    for (size_t r = 0; r < rows.size(); ++r) {
        std::vector<float> got = Corners(rows[r]);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], expected[r][i], 1e-3) << "row " << r << " value " << i;
    }
    // Wider spacing moves the rows below the first by one and two gaps.
    group->set_spacing(17);
    Frame();
    EXPECT_NEAR(Corners(rows[1])[3], 498, 1e-3);
    EXPECT_NEAR(Corners(rows[2])[3], 441, 1e-3);
}

// A viewport of 300 high (y 210..510) over content of 1300, its top at the
// viewport's: 1000 of it is hidden, and a position of p leaves the content's
// bottom at 210 - p * 1000.
TEST_F(PlatformUiTest, AClampedScrollViewTakesNormalizedPositionsAndPullsBackOnesPastTheEnds) {
    GameObject* view = Box("view", {640, 360}, {300, 300});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->set_horizontal(false);
    scroll->set_vertical(true);
    scroll->set_movementType(ScrollRect::MovementType::Clamped);
    GameObject* content = Box("content", {0, 0}, {10, 10}, view);
    RectTransform* rt = RectOf(content);
    rt->set_anchorMin({0, 1});
    rt->set_anchorMax({1, 1});
    rt->set_pivot({0.5f, 1});
    rt->set_sizeDelta({0, 1300});
    rt->set_anchoredPosition({0, 0});
    scroll->set_content(rt);
    Frame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);

    struct Case {
        float set;
        float movedBy;   // the content's anchored y right after setting
        float settled;   // its anchored y after a frame
        float position;  // the normalized position after a frame
    };
    for (Case c : {Case{0.25f, 750, 750, 0.25f}, Case{0, 1000, 1000, 0}, Case{1.5f, -500, 0, 1},
                   Case{-0.5f, 1500, 1000, 0}}) {
        SCOPED_TRACE(c.set);
        scroll->set_verticalNormalizedPosition(c.set);
        EXPECT_NEAR(rt->anchoredPosition().y, c.movedBy, 1e-2);
        Frame();
        EXPECT_NEAR(rt->anchoredPosition().y, c.settled, 1e-2);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-4);
        EXPECT_NEAR(Corners(content)[1], 210 - c.position * 1000, 1e-2);
    }
}

// Two targets of 200 x 200 span x 300..500 and 450..650; a press where both are
// reaches the one drawn on top.
TEST_F(PlatformUiTest, APressReachesTheTopmostTargetUnderIt) {
    std::vector<std::string> clicks;
    auto target = [&](const std::string& name, Vector2 centre) {
        GameObject* go = Box(name, centre, {200, 200});
        go->AddComponent<EventHandler>()->onClick = [&clicks, name] { clicks.push_back(name); };
        return go;
    };
    GameObject* under = target("under", {400, 300});
    GameObject* over = target("over", {550, 300});
    Frame();
    auto tap = [&](Vector2 at) {
        Frame(10);  // far from the last click
        events->input().Tap(at);
        Frame();
    };
    tap({475, 300});  // both: the later sibling is drawn on top
    tap({320, 300});  // the first only
    tap({620, 300});  // the second only
    over->GetComponent<Image>()->set_raycastTarget(false);
    tap({475, 300});  // the top one lets presses through
    over->GetComponent<Image>()->set_raycastTarget(true);
    under->transform()->SetAsLastSibling();
    tap({475, 300});  // now drawn last
    tap({700, 300});  // neither
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under", "over", "under", "under"}));
}
