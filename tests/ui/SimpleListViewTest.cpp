/*
 * Fills a list with clones of a template row and checks their indexes, data and reuse. Count is
 * set first and Init then brings the items in line with it, while DynamicAddItem and
 * DynamicRemoveItem change the items and Count together. Dropped items are kept as spares and come
 * back before new clones are made. The add and remove hooks write to a log, which shows their
 * order.
 */
#include "ui/SimpleListView.h"

#include <string>

#include "ui/SimpleListViewItem.h"
#include "PointerFixture.h"

using namespace platform;

namespace {
struct Entry : SimpleListViewItem<std::string> {
    // A clone starts as a new Entry; this type adds no fields of its own that would have to be
    // copied.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Entry>(); }
};
struct List : SimpleListView<Entry, std::string> {
    std::vector<std::string> log;
    void OnItemAdd(Entry* e) override { log.push_back("add " + std::to_string(e->Index)); }
    void OnItemRemove(Entry* e) override { log.push_back("remove " + std::to_string(e->Index)); }
};
}  // namespace

struct SimpleListViewTest : PointerTest {
    List* list = nullptr;
    GameObject* content = nullptr;

    void SetUp() override {
        PointerTest::SetUp();
        content = Box("content", {300, 300}, {300, 600});
        GameObject* tpl = Box("item", {300, 300}, {300, 50}, content);
        tpl->AddComponent<Entry>();
        // Switched off so that it is not seen as a row itself; the clones come out active all the
        // same.
        tpl->SetActive(false);
        list = Box("list", {300, 300}, {300, 600})->AddComponent<List>();
        list->Template = tpl->GetComponent<Entry>();
        Frame();
    }
    std::vector<int> Indexes() const {
        std::vector<int> out;
        for (int i = 0; i < list->ItemCount(); ++i) out.push_back(list->GetItem(i)->Index);
        return out;
    }
};

TEST_F(SimpleListViewTest, InitMatchesTheCountAndClonesLandUnderTheTemplatesParent) {
    list->Count = 4;
    list->Init();
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->log, (std::vector<std::string>{"add 0", "add 1", "add 2", "add 3"}));
    EXPECT_EQ(list->GetItem(3)->transform()->parent(), content->transform());
    EXPECT_TRUE(list->GetItem(3)->gameObject()->activeSelf());
    list->SetData(2, "two");
    // With four items index 9 is out of range and the write is dropped; reading at -1 likewise
    // gives an empty string, and item 4 is null.
    list->SetData(9, "nowhere");
    EXPECT_EQ(list->GetData(2), "two");
    EXPECT_EQ(list->GetData(-1), "");
    EXPECT_EQ(list->GetItem(4), nullptr);

    // Dropped from the last one down, so the first is the latest spare.
    Entry* first = list->GetItem(0);
    list->Count = 0;
    list->Init();
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_TRUE(first->GetComponent<CachedClone>()->IsSpare());
    // A spare comes back before a new clone is made.
    list->Count = 1;
    list->Init();
    EXPECT_EQ(list->GetItem(0), first);
}

TEST_F(SimpleListViewTest, RemovingAnItemMovesTheOnesBehindUp) {
    list->Count = 4;
    list->Init();
    Entry* second = list->GetItem(1);
    // The items at 2 and 3 become 1 and 2, the removed one is marked with -1, and Count drops
    // along with them.
    list->DynamicRemoveItem(second);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(second->Index, -1);
    EXPECT_EQ(list->Count, 3);
    Entry* added = list->DynamicAddItem();
    // A new item goes to the end, so its index is the count before the call.
    EXPECT_EQ(added->Index, 3);
    EXPECT_EQ(list->Count, 4);
    list->DynamicRemoveItem(list->Template.get());  // not one of its items
    EXPECT_EQ(list->Count, 4);
    // Empties the list and sets Count to 0 as well, with no Init needed.
    list->ClearItems();
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_EQ(list->Count, 0);
}

TEST_F(SimpleListViewTest, WithoutATemplateTheListStaysEmpty) {
    list->Template = nullptr;
    list->Count = 3;
    // Nothing can be cloned, so Init leaves the list empty although Count asks for three.
    list->Init();
    EXPECT_EQ(list->ItemCount(), 0);
}
