/*
 * Checks LoopList, which shows a long list with a few reused items. A scroll event is turned into
 * a first row, the window is clamped to the data, onSetValue binds items to entries, and the
 * layout group's padding takes the room of the rows left out. Grids work in rows of several cells
 * and must also cope with a last row that is not full. The events are mostly invoked by hand with
 * a normalized position, so the window can be tested apart from real scrolling.
 */
#include "ui/LoopList.h"

#include <string>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "PointerFixture.h"

using namespace platform;

namespace {
struct Row : Behaviour {
    int Index = -1;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Row>(); }
};
// Records what the list reports: removed items, the item and entry pairs of the latest refresh,
// and the number of refreshes.
struct List : LoopList<Row> {
    std::vector<int> removed;
    std::vector<std::pair<int, int>> bound;
    int refreshes = 0;
    void OnItemRemove(int index) override { removed.push_back(index); }
};
}  // namespace

struct LoopListTest : PointerTest {
    GameObject* listGo = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    List* list = nullptr;

    // A list 350 high over rows of 100 (or a grid of 3 with 120 rows).
    void Build(bool grid, Vector2 view = {300, 350}) {
        listGo = Box("list", {300, 300}, view);
        // The list stays asleep until its template and callbacks are in place.
        listGo->SetActive(false);
        scroll = listGo->AddComponent<ScrollRect>();
        scroll->set_horizontal(false);
        scroll->set_vertical(true);
        GameObject* c = Box("content", {300, 300}, {300, 2000}, listGo);
        content = static_cast<RectTransform*>(c->transform());
        scroll->set_content(content);
        GameObject* tpl = Box("item", {300, 300}, {300, 100}, c);
        if (grid) {
            auto* g = c->AddComponent<GridLayoutGroup>();
            g->set_constraintCount(3);
            g->set_cellSize({100, 110});
            g->set_spacing({0, 10});
        } else {
            c->AddComponent<VerticalLayoutGroup>();
            // The layout element gives the row its height of 100, which the list then reports as
            // itemSpace.
            tpl->AddComponent<LayoutElement>()->set_preferredHeight(100);
        }
        tpl->AddComponent<Row>();
        // The template itself must not take up a place in the layout.
        tpl->SetActive(false);
        list = listGo->AddComponent<List>();
        list->itemTemplate = tpl->GetComponent<Row>();
        // Clearing here means that bound holds the latest refresh alone.
        list->onBeforeRefresh = [this] {
            ++list->refreshes;
            list->bound.clear();
        };
        list->onSetValue = [this](int item, int data) { list->bound.emplace_back(item, data); };
        listGo->SetActive(true);
        // The list needs a frame to start before Init is called.
        Frame();
    }
    std::vector<int> BoundData() const {
        std::vector<int> out;
        for (auto [item, data] : list->bound) out.push_back(data);
        return out;
    }
    std::pair<int, int> Padding() const {
        RectOffset p = list->m_layoutGroup->padding();
        return {p.top, p.bottom};
    }
};

TEST_F(LoopListTest, WindowMovesWithTheScrollAndPaddingStandsInForTheRest) {
    Build(false);
    // A view of 350 over rows of 100 needs 3.5 rows, rounded up to 4. One more is kept as a cache,
    // hence five items.
    EXPECT_EQ(list->visableItemCount, 4);
    EXPECT_EQ(list->itemSpace, 100);
    list->Init(20);
    EXPECT_EQ(list->items.size(), 5u);
    EXPECT_EQ(BoundData(), (std::vector<int>{0, 1, 2, 3, 4}));
    // The 15 entries without items are worth 15 * 100 below.
    EXPECT_EQ(Padding(), (std::pair{0, 1500}));

    // Half way is (1 - 0.5) * (2000 - 350) = 825, which lies in row 8.
    scroll->onValueChanged().Invoke({0, 0.5f});
    EXPECT_EQ(list->m_startIndex, 8);
    EXPECT_EQ(BoundData(), (std::vector<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(list->items[4]->Index, 12);
    // 8 rows above, and 20 - 8 - 5 = 7 below.
    EXPECT_EQ(Padding(), (std::pair{800, 700}));

    // Within the same row: nothing happens.
    int refreshes = list->refreshes;
    // 0.51 * 1650 = 841.5 is still row 8.
    scroll->onValueChanged().Invoke({0, 0.49f});
    EXPECT_EQ(list->refreshes, refreshes);

    // Past the end: clamped to the last full window.
    list->m_startIndex = 17;
    list->Init(20);
    EXPECT_EQ(list->m_startIndex, 15);
    EXPECT_EQ(BoundData(), (std::vector<int>{15, 16, 17, 18, 19}));
    EXPECT_EQ(Padding(), (std::pair{1500, 0}));
    EXPECT_EQ(list->items.size(), 5u);
}

TEST_F(LoopListTest, GridKeepsTheRemainderOfThePartialRow) {
    Build(true, {300, 300});
    // Cell height 110 plus spacing 10.
    EXPECT_EQ(list->itemSpace, 120);
    list->Init(10);
    EXPECT_EQ(list->visableItemCount, 3);
    // Ten entries in threes make three full rows and one with a single cell, which counts as a
    // row.
    EXPECT_EQ(list->DataUnitCount(), 4);
    EXPECT_EQ(list->CacheUnitCount(), 2);
    EXPECT_EQ(list->items.size(), 10u);
    EXPECT_EQ(list->m_startIndex, 0);
    // All ten entries have items, so no padding is needed.
    EXPECT_EQ(Padding(), (std::pair{0, 0}));

    // 50 entries make 16 full rows and one of 2; 14 items cover 3 visible rows,
    // a cache row and the 2 left over.
    list->Init(50);
    EXPECT_EQ(list->items.size(), 14u);
    EXPECT_EQ(BoundData().front(), 0);
    EXPECT_EQ(BoundData().back(), 13);
    // 17 rows less the 5 that have items leaves 12 * 120.
    EXPECT_EQ(Padding(), (std::pair{0, 1440}));
    // At the bottom the window starts on row 12 and the last row's two items hold 48 and 49.
    scroll->onValueChanged().Invoke({0, 0});
    // Row 12 of three cells starts at entry 36, and 36 + 14 = 50 reaches exactly the last entry.
    EXPECT_EQ(list->m_startIndex, 36);
    EXPECT_EQ(Padding(), (std::pair{1440, 0}));
    ASSERT_EQ(list->bound.size(), 14u);
    EXPECT_EQ(list->bound[12], (std::pair{12, 48}));
    EXPECT_EQ(list->bound[13], (std::pair{13, 49}));
    EXPECT_EQ(list->items[12]->Index, 48);
    EXPECT_EQ(list->items[13]->Index, 49);
    // Laid out under 1440 of padding from the content's top at 1300, rows 120
    // apart: the last row's cells sit at the first two columns from x 150.
    Frame();
    struct Cell {
        size_t item;
        float minX, minY, maxX, maxY;
    };
    for (Cell c :
         {Cell{11, 350, -610, 450, -500}, Cell{12, 150, -730, 250, -620}, Cell{13, 250, -730, 350, -620}}) {
        // Corner 0 is the bottom left and corner 2 the top right. Item 11 is row 3, column 2: its
        // left edge is 150 + 2 * 100 = 350 and its top is 1300 - 1440 - 3 * 120 = -500.
        auto corners = static_cast<RectTransform*>(list->items[c.item]->transform())->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.minX, 1e-3) << c.item;
        EXPECT_NEAR(corners[0].y, c.minY, 1e-3) << c.item;
        EXPECT_NEAR(corners[2].x, c.maxX, 1e-3) << c.item;
        EXPECT_NEAR(corners[2].y, c.maxY, 1e-3) << c.item;
    }
}

TEST_F(LoopListTest, EmptyingAndResetting) {
    Build(false);
    list->Init(20);
    list->Init(0);
    EXPECT_TRUE(list->items.empty());
    EXPECT_TRUE(list->bound.empty());  // refreshed, but nothing bound

    list->Init(20);
    // Drops what the earlier calls recorded, so that the next check sees ResetList alone.
    list->removed.clear();
    // The five old items are reported as removed before the three new entries are bound.
    list->ResetList(3);
    EXPECT_EQ(list->removed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(BoundData(), (std::vector<int>{0, 1, 2}));
    list->removed.clear();
    // Release empties the list too, but without reporting removals.
    list->Release();
    EXPECT_TRUE(list->items.empty());
    EXPECT_TRUE(list->removed.empty());

    list->Init(20);
    list->removed.clear();
    list->RemoveAt(1);
    EXPECT_EQ(list->removed, (std::vector<int>{1}));
    // Enough entries remain to fill the window, so it is back at five items.
    EXPECT_EQ(list->items.size(), 5u);
    // Index 9 would fit the data but not the five items, so the limit is the number of items.
    EXPECT_THROW(list->RemoveAt(9), std::out_of_range);
}

TEST_F(LoopListTest, LocPosHoldsThePositionForFiveFrames) {
    Build(false);
    list->Init(20);
    // Row 8 of 20 gives 1 - 8 / 20 = 0.6, a share of the entries and not of the scrollable
    // distance.
    list->LocPos(8);
    for (int i = 0; i < 5; ++i) {
        // Pushes the view back to the top before each frame; the list must undo that for five
        // frames and let it stand on the sixth.
        scroll->set_normalizedPosition({1, 1});
        Frame();
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.6f, 1e-3) << i;
    }
    scroll->set_normalizedPosition({1, 1});
    Frame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
}

// Across, the scroll view's x runs from the start (0) to the end (1): the
// reverse of y, where 1 is the top.
TEST_F(LoopListTest, AHorizontalListCountsItsScrollFromTheLeft) {
    listGo = Box("list", {300, 300}, {350, 300});
    listGo->SetActive(false);
    scroll = listGo->AddComponent<ScrollRect>();
    scroll->set_horizontal(true);
    scroll->set_vertical(false);
    GameObject* c = Box("content", {300, 300}, {2000, 300}, listGo);
    content = static_cast<RectTransform*>(c->transform());
    scroll->set_content(content);
    GameObject* tpl = Box("item", {300, 300}, {100, 300}, c);
    c->AddComponent<HorizontalLayoutGroup>();
    tpl->AddComponent<LayoutElement>()->set_preferredWidth(100);
    tpl->AddComponent<Row>();
    tpl->SetActive(false);
    list = listGo->AddComponent<List>();
    list->itemTemplate = tpl->GetComponent<Row>();
    listGo->SetActive(true);
    Frame();
    list->Init(20);
    ASSERT_EQ(list->visableItemCount, 4);

    struct Case {
        float x;
        int start, left, right;
    };
    // Scrolled = 2000 - 1650 * (1 - x) - 350.
    for (Case k : {Case{0.25f, 4, 400, 1100}, Case{0, 0, 0, 1500}, Case{1, 15, 1500, 0}}) {
        scroll->onValueChanged().Invoke({k.x, 1});
        EXPECT_EQ(list->m_startIndex, k.start) << k.x;
        RectOffset p = list->m_layoutGroup->padding();
        EXPECT_EQ(std::pair(p.left, p.right), std::pair(k.left, k.right)) << k.x;
    }

    // Row 8 of 20 lies at x 0.4.
    list->LocPos(8);
    scroll->set_normalizedPosition({0, 0});
    Frame();
    // Counting from the left there is no 1 minus: 8 / 20 = 0.4.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.4f, 1e-3);
}

TEST_F(LoopListTest, ScrollingBothWaysLeavesTheListInert) {
    listGo = Box("list", {300, 300}, {300, 350});
    listGo->SetActive(false);
    scroll = listGo->AddComponent<ScrollRect>();
    // With both directions on there is no single axis to count along. Neither content nor a
    // template is set, so the calls below must return before they need one.
    scroll->set_horizontal(true);
    scroll->set_vertical(true);
    list = listGo->AddComponent<List>();
    listGo->SetActive(true);
    Frame();
    list->Init(20);
    list->LocPos(3);
    Frame();
    scroll->onValueChanged().Invoke({0, 0.5f});
    EXPECT_TRUE(list->items.empty());
}
