/*
 * Checks a virtual list that keeps row objects for a small window of its entries. Adding, removing
 * or scrolling recomputes the first visible index, binds rows through SetData, and grows the size
 * keeper's paddings so that the content stays as tall as if all rows existed. Rows that leave the
 * window are used again, and surplus ones go back to a pool of spares. The template must be set
 * before the list initialises, which happens on waking or through Init.
 */
#include "ui/ListView.h"

#include <string>

#include "platform/ui/ScrollRect.h"
#include "PointerFixture.h"

using namespace platform;

namespace {
// A row with a fixed size. Clone gives a fresh Row, so the shown text comes from SetData and not
// from the template.
struct Row : ListViewItem {
    std::string shown;
    Vector2 Size() const override { return {80, 30}; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Row>(); }
};
struct Rows : ListView<Row, std::string> {
    using ListView::GetFirstVisibleIndex;
    void SetData(Row* row, const std::string& entry) override { row->shown = entry; }
};
// Pointer entries, so that a null one can be tried.
struct PtrRows : ListView<Row, const char*> {};
}  // namespace

// A 100 high viewport over rows of 30 with gaps of 10: one row every 40.
struct ListViewTest : PointerTest {
    Rows* list = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;

    void SetUp() override {
        PointerTest::SetUp();
        GameObject* view = Box("view", {300, 300}, {80, 100});
        scroll = view->AddComponent<ScrollRect>();
        content = Box("content", {300, 300}, {80, 100}, view);
        content->AddComponent<ListViewSizeKeeper>()->spacing = {0, 10};
        scroll->set_content(static_cast<RectTransform*>(content->transform()));
        GameObject* tpl = Box("row", {300, 300}, {80, 30}, content);
        GameObject* host = Box("list", {300, 300}, {80, 100});
        // Waking initialises the list, so it stays asleep until the template, scroll view and
        // container are set.
        host->SetActive(false);
        list = host->AddComponent<Rows>();
        list->templateViewItem = tpl->AddComponent<Row>();
        list->scrollRect = scroll;
        list->container = static_cast<RectTransform*>(content->transform());
        host->SetActive(true);  // wakes it
        for (int i = 0; i < 20; ++i) list->Add("e" + std::to_string(i));
    }
    // Indexes of the live rows in list order. It also checks that row i shows "e" + i, which holds
    // until entries are removed.
    std::vector<int> Indexes() const {
        std::vector<int> out;
        list->ForEachComponent([&](Row* r) {
            out.push_back(r->Index);
            EXPECT_EQ(r->shown, "e" + std::to_string(r->Index));
        });
        return out;
    }
};

TEST_F(ListViewTest, KeepsObjectsOnlyForTheWindowAndPadsTheRest) {
    EXPECT_FALSE(list->templateViewItem->gameObject()->activeSelf());
    EXPECT_EQ(list->maxVisibleItems, 5);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3, 4}));
    auto* keeper = content->GetComponent<ListViewSizeKeeper>();
    EXPECT_FLOAT_EQ(keeper->PaddingTop(), 0);
    EXPECT_FLOAT_EQ(keeper->PaddingBottom(), 15 * 40);
    // The sum is 790, the same as 20 rows of 30 with 19 gaps of 10, so the scroll range does not
    // depend on how many objects exist.
    EXPECT_FLOAT_EQ(keeper->RectT()->rect().height, 5 * 30 + 4 * 10 + 600);

    struct Case {
        float scroll;
        std::vector<int> window;
    } cases[] = {
        {40, {1, 2, 3, 4, 5}},       // one on: the first object goes to the end
        {0, {0, 1, 2, 3, 4}},        // one back
        {400, {10, 11, 12, 13, 14}}, // a jump reuses the objects that left
        {5000, {15, 16, 17, 18, 19}},
    };
    for (const Case& c : cases) {
        list->set_ScrollValue(c.scroll);
        EXPECT_EQ(Indexes(), c.window) << c.scroll;
        EXPECT_FLOAT_EQ(keeper->PaddingTop(), 40.0f * static_cast<float>(c.window.front())) << c.scroll;
    }
}

TEST_F(ListViewTest, ScrollToBringsAnEntryIntoViewFromEitherSide) {
    list->ScrollTo(19);
    // Row 19 spans 760 to 790; putting its bottom edge at the bottom of the 100 high view gives
    // 690, the furthest scroll.
    EXPECT_FLOAT_EQ(list->ScrollValue(), 40 * 19 - 10 + 40 - 100);
    EXPECT_EQ(list->GetNearestItemIndex(), 17);
    // Row 18 spans 720 to 750, inside the 690 to 790 in view, so nothing moves.
    list->ScrollTo(18);  // wholly in view
    EXPECT_FLOAT_EQ(list->ScrollValue(), 690);
    list->ScrollTo(17);  // partly hidden at the top
    // Row 17 starts at 680. Coming from below, the view stops one gap above it, at 670.
    EXPECT_FLOAT_EQ(list->ScrollValue(), 670);
    list->ScrollTo(2);
    EXPECT_FLOAT_EQ(list->ScrollValue(), 70);
    // 70 / 40 is 1.75, so row 1 is still partly in view and opens the window.
    EXPECT_EQ(Indexes(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ListViewTest, RemovingPullsTheScrollBackAndReturnsSpareObjects) {
    list->set_ScrollValue(400);
    Row* spare = nullptr;
    // Ends up holding the last row of the window, one that is given up when the list gets shorter
    // than the window.
    list->ForEachComponent([&](Row* r) { spare = r; });
    EXPECT_EQ(list->Remove(std::string("nope")), -1);
    EXPECT_EQ(list->Remove(std::string("e3")), 3);
    while (list->data.size() > 2) list->RemoveAt(0);
    // Two rows take 70 of the 100 high view, so there is nothing left to scroll.
    EXPECT_FLOAT_EQ(list->ScrollValue(), 0);
    EXPECT_EQ(list->visibleItems, 2);
    EXPECT_EQ(list->components.size(), 2u);
    // A surplus row is unbound and kept as a spare, not destroyed, so this pointer is still valid.
    EXPECT_EQ(spare->Index, -1);
    EXPECT_TRUE(spare->GetComponent<CachedClone>()->IsSpare());
    EXPECT_EQ(list->data, (std::vector<std::string>{"e18", "e19"}));
    std::vector<std::string> shown;
    list->ForEachComponent([&](Row* r) { shown.push_back(std::to_string(r->Index) + r->shown); });
    // The surviving entries are bound again under their new indexes 0 and 1.
    EXPECT_EQ(shown, (std::vector<std::string>{"0e18", "1e19"}));
}

TEST(ListViewErrors, MissingTemplateAndNullEntriesThrow) {
    // No fixture here, so the test makes its own engine, which has to exist before the objects.
    Engine engine(std::make_unique<ManualClock>());
    GameObject* host = GameObject::CreateWith<RectTransform>("list");
    host->SetActive(false);
    auto* list = host->AddComponent<PtrRows>();
    try {
        list->Init();
        FAIL() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Row to templateViewItem."), std::string::npos) << e.what();
        // rfind from position 0 matches at the start or not at all, so this is a starts-with
        // check.
        EXPECT_EQ(std::string(e.what()).rfind("templateViewItem is null. Set component of type ", 0), 0u);
    }
    // Woken from content, the same fault is logged instead of thrown.
    GameObject* woken = GameObject::CreateWith<RectTransform>("woken");
    woken->SetActive(false);
    auto* unset = woken->AddComponent<PtrRows>();
    // A throw would escape into whatever activated the object, so on waking the failure shows only
    // as isInited staying false.
    EXPECT_NO_THROW(woken->SetActive(true));
    EXPECT_FALSE(unset->isInited);
    // Without a scroll view every entry gets an object.
    list->templateViewItem = GameObject::CreateWith<RectTransform>("row")->AddComponent<Row>();
    // The failed Init above leaves the list able to initialise once the template is there.
    list->Init();
    EXPECT_THROW(list->Add(nullptr), std::invalid_argument);
    list->Add(std::vector<const char*>{"a", "b", "c"});
    // Three and not four: the rejected null left no entry behind.
    EXPECT_EQ(list->components.size(), 3u);
    EXPECT_EQ(list->bottomHiddenItems, 0);
}
