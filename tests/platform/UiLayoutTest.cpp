/*
 * Checks where layout groups put their children and which sizes they give them. The tests build a
 * small tree of rectangles, run the layout through an immediate rebuild or an engine step, and
 * compare each child's insets from the parent's top left corner. A group gathers minimum,
 * preferred and flexible sizes from its children, then places them axis by axis through an
 * overridable step, which one test replaces to hold a child still. Pending rebuilds are shared
 * state, cleared after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;

namespace {

RectTransform* AddRect(const std::string& name, Transform* parent, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->set_sizeDelta(size);
    return rt;
}

// Insets of a child placed by a layout: from the parent's left and top edges.
float Left(const RectTransform* r) { return r->anchoredPosition().x - r->sizeDelta().x * r->pivot().x; }
// Y grows upwards, so a child below the top edge has a negative position: at y -50 with height 90
// and a centred pivot the inset is 50 - 45 = 5. Like Left, this holds once a layout has anchored
// the child to the parent's top left corner.
float Top(const RectTransform* r) { return -r->anchoredPosition().y - r->sizeDelta().y * (1 - r->pivot().y); }

struct UiLayoutTest : ::testing::Test {
    Engine engine;
    void TearDown() override { LayoutRebuilder::ResetForTests(); }
};

TEST_F(UiLayoutTest, RowSharesTheSpaceByMinPreferredAndFlexibleSizes) {
    struct Case {
        const char* name;
        float width;
        bool control, expand;
        TextAnchor align;
        std::vector<float> lefts, widths;
    };
    const float third = 110.0f / 3;
    // Padding takes 30 of the width and two gaps take 20. At 400 that leaves 350 for three
    // preferred widths of 80, so 110 is spare: expansion gives each child a third of it, and
    // centring puts half, 55, before the first child, at 10 + 55 = 65. At 230 only 180 is left,
    // between the minimum 150 and the preferred 240, so each child gets 60. In the last case cells
    // are just as wide as when expanded, but the children keep their 70.
    const Case cases[] = {
        {"expanded", 400, true, true, TextAnchor::UpperLeft, {10, 136.667f, 263.333f}, {80 + third, 80 + third, 80 + third}},
        {"preferred, left", 400, true, false, TextAnchor::UpperLeft, {10, 100, 190}, {80, 80, 80}},
        {"preferred, centred", 400, true, false, TextAnchor::MiddleCenter, {65, 155, 245}, {80, 80, 80}},
        {"squeezed towards the minimum", 230, true, false, TextAnchor::UpperLeft, {10, 80, 150}, {60, 60, 60}},
        {"own sizes in expanded cells", 400, false, true, TextAnchor::UpperLeft, {10, 136.667f, 263.333f}, {70, 70, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* row = AddRect("row", nullptr, {c.width, 100});
        auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->set_padding({10, 20, 5, 5});
        group->set_spacing(10);
        group->set_childControlWidth(c.control);
        group->set_childForceExpandWidth(c.expand);
        group->set_childAlignment(c.align);
        std::vector<RectTransform*> kids;
        for (int i = 0; i < 3; ++i) {
            RectTransform* k = AddRect("cell" + std::to_string(i), row, {70, 30});
            auto* e = k->gameObject()->AddComponent<LayoutElement>();
            e->set_minWidth(50);
            e->set_preferredWidth(80);
            kids.push_back(k);
        }
        GameObject::Create("hidden", row)->SetActive(false);  // inactive children take no place

        LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        // Controlled children count with their minimum, 3 * 50 + 20 + 30 = 200. Uncontrolled ones
        // count with their present width, 3 * 70 + 20 + 30 = 260, and the layout elements have no
        // say.
        EXPECT_FLOAT_EQ(group->minWidth(), c.control ? 200 : 260);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Left(kids[i]), c.lefts[i], 1e-3f) << i;
            EXPECT_NEAR(kids[i]->rect().width, c.widths[i], 1e-3f) << i;
            // Across the row each child gets the inner height: it has no size of its own to keep.
            EXPECT_FLOAT_EQ(kids[i]->rect().height, 90);
            EXPECT_FLOAT_EQ(Top(kids[i]), 5);
        }
        Destroy(row->gameObject());
        engine.Step();
    }
}

TEST_F(UiLayoutTest, ColumnKeepsOwnHeightsAndAlignsAcross) {
    RectTransform* column = AddRect("column", nullptr, {200, 300});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->set_spacing(5);
    group->set_childControlHeight(false);
    group->set_childForceExpandHeight(false);
    group->set_childControlWidth(false);
    group->set_childAlignment(TextAnchor::UpperRight);
    group->set_reverseArrangement(true);
    RectTransform* a = AddRect("a", column, {50, 40});
    RectTransform* b = AddRect("b", column, {80, 60});
    AddRect("ignored", column, {10, 10})->gameObject()->AddComponent<LayoutElement>()->set_ignoreLayout(true);

    // With reversed order b comes first at 0, and a follows after its height and the gap, 60 + 5 =
    // 65. Right alignment leaves 200 - 50 = 150 to the left of a and 200 - 80 = 120 to the left of
    // b.
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // Reversed: the last child on top.
    EXPECT_FLOAT_EQ(Top(b), 0);
    EXPECT_FLOAT_EQ(Top(a), 65);
    EXPECT_FLOAT_EQ(Left(a), 150);
    EXPECT_FLOAT_EQ(Left(b), 120);
    // 40 + 60 + 5: the ignored child adds neither its height of 10 nor another gap.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 105);
}

TEST_F(UiLayoutTest, GridFillsCellsFromTheStartCorner) {
    struct Case {
        const char* name;
        Vector2 size;
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Corner corner;
        TextAnchor align;
        std::vector<Vector2> cells;  // left, top of each child
    };
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    // Cells of 100x50 with gaps of 10 fit three across in both 320 and 400, since a fourth would
    // need 430. Five cells then form a block of 320x110. Centred in 400x300 it starts at (400 -
    // 320) / 2 = 40 and (300 - 110) / 2 = 95. The lower right corner changes just the filling
    // order: the block stays at the upper left, and the short row ends up on top.
    const Case cases[] = {
        {"flexible", {320, 300}, C::Flexible, K::UpperLeft, TextAnchor::UpperLeft,
         {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}},
        {"from the lower right", {320, 300}, C::Flexible, K::LowerRight, TextAnchor::UpperLeft,
         {{220, 60}, {110, 60}, {0, 60}, {220, 0}, {110, 0}}},
        {"centred", {400, 300}, C::Flexible, K::UpperLeft, TextAnchor::MiddleCenter,
         {{40, 95}, {150, 95}, {260, 95}, {40, 155}, {150, 155}}},
        {"two columns", {400, 300}, C::FixedColumnCount, K::UpperLeft, TextAnchor::UpperLeft,
         {{0, 0}, {110, 0}, {0, 60}, {110, 60}, {0, 120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* root = AddRect("grid", nullptr, c.size);
        auto* grid = root->gameObject()->AddComponent<GridLayoutGroup>();
        grid->set_cellSize({100, 50});
        grid->set_spacing({10, 10});
        grid->set_constraint(c.constraint);
        grid->set_startCorner(c.corner);
        grid->set_childAlignment(c.align);
        std::vector<RectTransform*> kids;
        // The 1x1 size differs from the cell size, so the check below proves that the grid did the
        // sizing.
        for (int i = 0; i < 5; ++i) kids.push_back(AddRect("c" + std::to_string(i), root, {1, 1}));
        LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(kids[i]->sizeDelta(), (Vector2{100, 50})) << i;
            EXPECT_NEAR(Left(kids[i]), c.cells[i].x, 1e-3f) << i;
            EXPECT_NEAR(Top(kids[i]), c.cells[i].y, 1e-3f) << i;
        }
        if (c.constraint == C::FixedColumnCount) {
            // Two columns need 2 * 100 + 10 = 210, and five children in them make three rows, 3 *
            // 50 + 2 * 10 = 170.
            EXPECT_FLOAT_EQ(grid->preferredWidth(), 210);
            EXPECT_FLOAT_EQ(grid->minHeight(), 170);
        }
        Destroy(root->gameObject());
        engine.Step();
    }
}

// A kind of group that leaves one child where it is: every placement must
// pass through the overridable step for that to hold.
template <class G>
struct PinningGroup : G {
    // While this is null no child matches it, and the group behaves just like G.
    RectTransform* pinned = nullptr;
    // Called once for each axis, so the pinned child has to be skipped in both; the others go on
    // to the base unchanged.
    void PlaceChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale) override {
        if (child != pinned) G::PlaceChildAlongAxis(child, axis, pos, size, scale);
    }
};

// `sizesInThePlacement`: the group sets sizes and anchors only as it places a
// child (a grid sizes all its cells beforehand).
template <class G>
void ExpectPinnedChildStays(Engine& engine, bool sizesInThePlacement) {
    // Index 0 is a plain group and index 1 the pinning one, with identical children. The plain
    // group supplies the expected values, so no positions need to be worked out here for each kind
    // of group.
    RectTransform* roots[2];
    std::vector<RectTransform*> kids[2];
    for (int g = 0; g < 2; ++g) {
        roots[g] = AddRect("group", nullptr, {300, 300});
        // The two branches have different pointer types, and the conditional turns both into G*.
        // That is why the pinned member is reached through a cast further down.
        auto* group = g == 0 ? roots[g]->gameObject()->template AddComponent<G>()
                             : roots[g]->gameObject()->template AddComponent<PinningGroup<G>>();
        for (int i = 0; i < 3; ++i) {
            RectTransform* k = AddRect("k" + std::to_string(i), roots[g], {40, 30});
            // A mark that the plain placement would overwrite; finding it again later shows that
            // the child was not moved.
            k->set_anchoredPosition({7, 9});
            kids[g].push_back(k);
        }
        // Has to come before the rebuild, or the child would already have been placed.
        if (g == 1) static_cast<PinningGroup<G>*>(group)->pinned = kids[g][1];
        LayoutRebuilder::ForceRebuildLayoutImmediate(roots[g]);
    }
    EXPECT_EQ(kids[1][1]->anchoredPosition(), (Vector2{7, 9}));
    // Left out for the grid, which has sized and anchored the pinned child before the placement
    // step is reached, so that only its position is held.
    if (sizesInThePlacement) {
        EXPECT_EQ(kids[1][1]->sizeDelta(), (Vector2{40, 30}));
        EXPECT_EQ(kids[1][1]->anchorMin(), (Vector2{0.5f, 0.5f}));
    }
    // The pinned child is still counted, so its neighbours must land where the plain group puts
    // them and not close up over its place.
    for (int i : {0, 2}) {
        EXPECT_EQ(kids[1][i]->anchoredPosition(), kids[0][i]->anchoredPosition()) << i;
        EXPECT_EQ(kids[1][i]->sizeDelta(), kids[0][i]->sizeDelta()) << i;
    }
    for (RectTransform* r : roots) Destroy(r->gameObject());
    engine.Step();
}

TEST_F(UiLayoutTest, GroupKindsCanTakeOverEachChildsPlacement) {
    {
        SCOPED_TRACE("row");
        ExpectPinnedChildStays<HorizontalLayoutGroup>(engine, true);
    }
    {
        SCOPED_TRACE("column");
        ExpectPinnedChildStays<VerticalLayoutGroup>(engine, true);
    }
    {
        SCOPED_TRACE("grid");
        ExpectPinnedChildStays<GridLayoutGroup>(engine, false);
    }
}

TEST_F(UiLayoutTest, ElementsAskByPriorityAndMinimumBoundsPreferred) {
    RectTransform* r = AddRect("item", nullptr, {10, 10});
    auto* low = r->gameObject()->AddComponent<LayoutElement>();
    // The other element keeps its default priority, which ranks above 0, so it is asked first.
    low->set_layoutPriority(0);
    low->set_preferredWidth(300);
    auto* high = r->gameObject()->AddComponent<LayoutElement>();
    high->set_preferredWidth(120);
    high->set_minWidth(150);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(r, 0), 150);  // never below the minimum
    high->set_preferredWidth(-1);                                  // the high priority asks no preferred width...
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(r, 0), 300);  // ...so the lower one's counts
    // This also withdraws the minimum of 150. The element that remains never set one, so the
    // result is 0 and not some negative "unset" value.
    high->set_enabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(r, 0), 0);
}

TEST_F(UiLayoutTest, FitterSizesContentInTheLatePhaseAfterAChange) {
    RectTransform* content = AddRect("content", nullptr, {200, 10});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->set_padding({0, 0, 10, 10});
    group->set_spacing(5);
    content->gameObject()->AddComponent<ContentSizeFitter>()->set_verticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    std::vector<LayoutElement*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(AddRect("row", content, {200, 1})->gameObject()->AddComponent<LayoutElement>());
        // The rectangles are 1 high, so the heights expected below can come only from these
        // preferred values.
        rows.back()->set_preferredHeight(40);
    }
    engine.Step();
    // Three rows of 40, two gaps of 5 and padding of 10 at both ends make 150, replacing the
    // initial height of 10. The last row starts after the padding, two rows and two gaps: 10 + 80
    // + 10 = 100.
    EXPECT_FLOAT_EQ(content->rect().height, 150);
    EXPECT_FLOAT_EQ(Top(rows[2]->GetComponent<RectTransform>()), 100);

    rows[0]->set_preferredHeight(100);  // marks the layout; nothing moves until the frame's late phase
    EXPECT_FLOAT_EQ(content->rect().height, 150);
    engine.Step();
    // The first row grew by 60 and so does the content, 150 + 60. The step also has to empty the
    // queue, or the same layout would be rebuilt again in the next frame.
    EXPECT_FLOAT_EQ(content->rect().height, 210);
    EXPECT_FALSE(LayoutRebuilder::hasPending());
}

}  // namespace
