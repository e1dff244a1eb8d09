/*
 * Checks a list item's link to its injector, its position, rotation and sorting helpers, and the
 * list that creates and removes such items. Items are built on the pointer fixture's canvas with
 * an injector that holds one reference to the item's own object. Tests run a frame before using an
 * item, so that its startup has taken place. RecordingTable stands in for a Lua table, which lets
 * injection be checked without a Lua state.
 */
#include "ui/LuaItem.h"

#include <cmath>
#include <string>
#include <vector>

#include "ui/LuaSimpleList.h"
#include "PointerFixture.h"

using namespace platform;

namespace {
// Records what the injector hands over.
struct RecordingTable : IScriptTable {
    std::vector<std::string> sets;
    // No nested tables are offered, so only a key without a path or an index can be recorded.
    std::unique_ptr<IScriptTable> GetTable(std::string_view) override { return nullptr; }
    std::unique_ptr<IScriptTable> GetTable(int) override { return nullptr; }
    // Reads the object's name at once, so the value must not be null.
    void Set(std::string_view name, Object* v, bool) override { sets.push_back(std::string(name) + "=" + v->name()); }
    void Set(int, Object*, bool) override {}
};

bool Near(Vector3 a, Vector3 b) {
    // Compares angles around the circle: remainder brings the difference into -180 to 180, so
    // 359.995 and 0 differ by 0.005 and count as equal.
    auto d = [](float x, float y) { return std::fabs(std::remainder(x - y, 360.0f)) < 0.01f; };
    return d(a.x, b.x) && d(a.y, b.y) && d(a.z, b.z);
}
}  // namespace

struct LuaItemTest : PointerTest {
    GameObject* MakeItem(const char* name, GameObject* parent = nullptr) {
        GameObject* go = Box(name, {100, 100}, {50, 50}, parent);
        auto* inj = go->AddComponent<LuaInjector>();
        // The injection list is filled before the item is added, so the item finds a complete
        // injector when it starts.
        inj->injections.push_back(Injection{"self", go, "", false});
        go->AddComponent<LuaItem>();
        return go;
    }
};

TEST_F(LuaItemTest, InitFindsItsInjectorAndRectOnceAndInjectRunsIt) {
    GameObject* go = MakeItem("row");
    auto* item = go->GetComponent<LuaItem>();
    Frame();
    EXPECT_TRUE(item->IsInit());
    EXPECT_EQ(item->Data(), go->GetComponent<LuaInjector>());
    EXPECT_EQ(item->GetRect(), dynamic_cast<RectTransform*>(go->transform()));
    RecordingTable t;
    item->Inject(t);
    EXPECT_EQ(t.sets, (std::vector<std::string>{"self=row"}));

    item->SetAnchorPos(3, 4);
    // Changes x alone; the 4 set for y by the previous call must survive.
    item->SetAnchorPosX(7);
    EXPECT_EQ(item->GetAnchorPos(), (Vector2{7, 4}));
    item->SetScale(2);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(LuaItemTest, SetRotLocalFlagSetsWorldAnglesAndTheOtherSetsLocalOnes) {
    GameObject* parent = Box("parent", {100, 100}, {200, 200});
    parent->transform()->set_localRotation(Quaternion::Euler(0, 0, 30));
    GameObject* go = MakeItem("row", parent);
    auto* item = go->GetComponent<LuaItem>();
    Frame();

    // With the flag true the 90 is a world angle, so under a parent turned by 30 the local angle
    // becomes 60. With false the same 90 is stored as the local angle.
    item->SetRot(0, 0, 90, true);
    EXPECT_TRUE(Near(go->transform()->localRotation().eulerAngles(), {0, 0, 60}));
    item->SetRot(0, 0, 90, false);
    EXPECT_TRUE(Near(go->transform()->localRotation().eulerAngles(), {0, 0, 90}));
    // Takes a world angle too: 45 less the parent's 30 leaves 15 locally, and the turn by 10 below
    // brings it to 25.
    item->SetRotationZ(45);
    EXPECT_TRUE(Near(go->transform()->localRotation().eulerAngles(), {0, 0, 15}));
    item->Rotate({0, 0, 1}, 10);
    EXPECT_TRUE(Near(go->transform()->localRotation().eulerAngles(), {0, 0, 25}));
}

TEST_F(LuaItemTest, SortLayerUsesTheOwnCanvasOnlyAndIsZeroWithout) {
    GameObject* plain = MakeItem("plain");
    GameObject* layered = MakeItem("layered");
    layered->AddComponent<Canvas>();
    Frame();
    auto* a = plain->GetComponent<LuaItem>();
    auto* b = layered->GetComponent<LuaItem>();
    a->SetSortLayer(5);
    // The item sits under the fixture's canvas, yet that ancestor is neither changed nor read, so
    // the call has no effect and the answer stays 0.
    EXPECT_EQ(a->GetSortLayer(), 0);
    b->SetSortLayer(5);
    EXPECT_EQ(b->GetSortLayer(), 5);
    EXPECT_EQ(layered->GetComponent<Canvas>()->sortingOrder(), 5);

    // Every later order is written too, back to 0 as well.
    for (int order : {7, 7, -2, 0}) {
        b->SetSortLayer(order);
        EXPECT_EQ(layered->GetComponent<Canvas>()->sortingOrder(), order);
    }
    // A canvas added after a first call is found by the next.
    plain->AddComponent<Canvas>();
    a->SetSortLayer(3);
    EXPECT_EQ(a->GetSortLayer(), 3);
}

TEST_F(LuaItemTest, SimpleListCallsItsActionsAfterTheBaseAndWorksWithoutThem) {
    GameObject* content = Box("content", {100, 100}, {300, 300});
    GameObject* tpl = MakeItem("tpl", content);
    tpl->SetActive(false);
    auto* list = Box("list", {100, 100}, {300, 300})->AddComponent<LuaSimpleList>();
    list->Template = tpl->GetComponent<LuaItem>();
    Frame();

    list->Count = 2;
    list->Init();  // no actions bound
    EXPECT_EQ(list->ItemCount(), 2);

    std::vector<std::string> log;
    list->OnItemAddAction = [&](LuaItem* i) { log.push_back("add " + std::to_string(i->Index)); };
    // The index is already -1 when the removal action runs, so a handler cannot learn from it
    // which row went away.
    list->OnItemRemoveAction = [&](LuaItem* i) { log.push_back("remove " + std::to_string(i->Index)); };
    list->Count = 3;
    // Two items exist already, so only the third is created and reported, as index 2.
    list->Init();
    LuaItem* added = list->GetItem(2);
    ASSERT_NE(added, nullptr);
    // No frame has passed since the list was refilled, so a new item is initialised within the
    // list's Init.
    EXPECT_TRUE(added->IsInit());
    EXPECT_EQ(added->Data(), added->GetComponent<LuaInjector>());
    list->Count = 1;
    list->Init();
    EXPECT_EQ(log, (std::vector<std::string>{"add 2", "remove -1", "remove -1"}));
}
