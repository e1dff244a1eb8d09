/*
 * Tests the level editor's table from end to end: level JSON is dealt into layers, cards, slots,
 * pools and locks, changed as a designer would, and saved back to level data. Saving renumbers the
 * cards from the top layer down and works out from layers, sibling order and overlap which card
 * directly covers which. Dealing goes the other way and derives a card's layer from its covering
 * depth. Ids known before a save are thus old ids, and the saved pools and slots must name the new
 * ones. Tests clear a built table before they deal another level onto it.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/data/GameUtil.h"
#include "presentation/EditorFixture.h"

using QoroGame::LevelData;
using Ids = std::vector<int>;

namespace {

// The first save of the small level renumbers its cards from the top layer
// down: Layer_0 holds old cards 0 and 2, Layer_1 old card 1, Layer_2 old card 3.
TEST_F(EditorTest, SaveRenumbersFromTheTopAndLinksDirectCovers) {
    DealJson(Fixture("small_level.json"));
    ASSERT_TRUE(log.errors.empty()) << log.errors.front();
    ASSERT_EQ(table->CardList.size(), 4u);
    EXPECT_EQ(LayerOf(table->CardList[0].get()), "Layer_0");
    EXPECT_EQ(LayerOf(table->CardList[1].get()), "Layer_1");
    EXPECT_EQ(LayerOf(table->CardList[2].get()), "Layer_0");
    EXPECT_EQ(LayerOf(table->CardList[3].get()), "Layer_2");
    EXPECT_EQ(table->CardList[3]->gameObject()->name(), "card_3");

    std::unique_ptr<LevelData> level = table->Save();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->cardArr.size(), 4u);
    struct Expect {
        // n, d, f and s are compared with num, dealOrder, father and son below.
        int id, n, d;
        Ids f, s;
    };
    // Old cards 0, 2, 1, 3 become 0, 1, 2, 3. A father covers and a son is covered, and both lists
    // must agree: 2 names 0 as father, and 0 names 2 as son.
    const Expect expected[] = {
        {0, -1, 0, {}, {2}}, {1, 5, 2, {}, {}}, {2, 3, 1, {0}, {3}}, {3, -1, 3, {2}, {}}};
    for (const Expect& e : expected) {
        const auto& c = level->cardArr[static_cast<size_t>(e.id)];
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(c.num, e.n) << e.id;
        EXPECT_EQ(c.dealOrder, e.d) << e.id;
        EXPECT_EQ(c.father, e.f) << e.id;
        EXPECT_EQ(c.son, e.s) << e.id;
    }
    EXPECT_EQ(level->cardArr[3].colorType, 5);
    EXPECT_EQ(level->cardArr[1].cardType, QoroGame::CardType::Bonus);
    EXPECT_EQ(level->cardArr[2].cardPos, platform::Vector2(50, -60));
    // The angles have gone through a rotation and back, hence the tolerance.
    EXPECT_NEAR(level->cardArr[2].cardRot, 30, 1e-3f);
    EXPECT_NEAR(level->cardArr[3].cardRot, 345, 1e-3f);

    // Pools follow the new ids.
    ASSERT_EQ(level->CardPoolList.size(), 1u);
    EXPECT_EQ(level->CardPoolList[0].CardList, (Ids{1, 3}));
    EXPECT_EQ(level->CardPoolList[0].content, (Ids{1, 2}));
    ASSERT_EQ(level->ChangePoolList.size(), 1u);
    EXPECT_EQ(level->ChangePoolList[0].CardList, Ids{2});
    EXPECT_EQ(level->ChangePoolList[0].ChangeType, 2);
    ASSERT_EQ(level->BombPoolList.size(), 1u);
    EXPECT_EQ(level->BombPoolList[0].CardList, Ids{0});
    EXPECT_EQ(level->BombPoolList[0].Turns, 5);

    // The slot lies under old card 1 and over old card 3; those cards' own
    // lists never name it.
    ASSERT_EQ(level->SuperSkillCardArr.size(), 1u);
    const auto& slot = level->SuperSkillCardArr[0];
    EXPECT_EQ(slot.Layer, 1);
    // Old card 1 is now 2, while old card 3 keeps its number.
    EXPECT_EQ(slot.CardParents, Ids{2});
    EXPECT_EQ(slot.CardChilds, Ids{3});
    EXPECT_TRUE(slot.SkillParents.empty() && slot.SkillChilds.empty());
    EXPECT_EQ(slot.Pos, platform::Vector2(100, -100));

    // What the editor does not write is the asset's.
    EXPECT_EQ(level->bottomNum, 20);
    EXPECT_EQ(level->Seeds, (Ids{7, 8, 9}));
    EXPECT_EQ(level->undoCost, (QoroGame::Vector3Int{4, 5, 6}));
    ASSERT_TRUE(level->GuideData);
    EXPECT_TRUE(level->GuideData->CloseUndo);
    ASSERT_EQ(level->lockList.size(), 1u);
    EXPECT_EQ(level->lockList[0].UnlockCondition, (Ids{95, 13}));
    EXPECT_EQ(level->lockList[0].Pos, platform::Vector2(0, 300));
    ASSERT_EQ(level->FlowerpotList.size(), 1u);
    EXPECT_EQ(level->FlowerpotList[0]->FlowerId, 3);
    EXPECT_EQ(level->Validate(), "");
}

// Saved, written, dealt again: every card sits in the layer of its covering
// depth, and a second save writes the same text.
TEST_F(EditorTest, SaveJsonDealRoundTripIsStable) {
    DealJson(Fixture("small_level.json"));
    std::string first = table->Save()->ToJson();
    // Stored tenths of a degree come back as they were, also those whose
    // angle reads back from the rotation a hair low (5.7, 2.0).
    auto source = LevelData::FromJson(Fixture("small_level.json"));
    auto saved = LevelData::FromJson(first);
    // The indexes cross because the first save swapped the numbers of cards 1 and 2.
    EXPECT_EQ(saved->cardArr[1].cardRot, source->cardArr[2].cardRot);
    EXPECT_EQ(saved->cardArr[2].cardRot, source->cardArr[1].cardRot);
    EXPECT_EQ(saved->SuperSkillCardArr[0].Rot, source->SuperSkillCardArr[0].Rot);
    table->Clear();
    DealJson(first);
    ASSERT_TRUE(log.errors.empty()) << log.errors.front();
    for (const auto& card : table->CardList)
        EXPECT_EQ(LayerOf(card.get()), "Layer_" + std::to_string(QoroGame::GameUtil::GetParentLayerDepth(
                                                      card->id, saved->cardArr)));
    EXPECT_EQ(table->BottomNum, 20);
    EXPECT_TRUE(table->IsFlowerpot);
    // Ids are already in top-down order after the first save, so renumbering changes nothing.
    EXPECT_EQ(table->Save()->ToJson(), first);
}

TEST_F(EditorTest, CoveringComesFromLayersAndSiblingOrder) {
    DealEmpty();
    // Two overlapping cards alone in the top layer cover nothing.
    QoroBhvEditorCard* a = Place(0, {0, 0});
    QoroBhvEditorCard* b = Place(0, {30, 0});
    auto level = table->Save();
    EXPECT_TRUE(level->cardArr[0].father.empty() && level->cardArr[1].father.empty());

    // Below a card elsewhere, the later sibling covers the earlier one, and
    // the earlier one is dealt one layer deeper next time.
    Place(0, {-600, 0});
    // The order of these two moves makes b the later sibling, which lies above a.
    a->gameObject()->SetParent(table->LayerList[14 - 3]->gameObject());
    b->gameObject()->SetParent(table->LayerList[14 - 3]->gameObject());
    level = table->Save();
    ASSERT_EQ(level->cardArr.size(), 3u);
    // The lone card is 0, a is 1 and b is 2: within a layer the ids follow sibling order, although
    // the later card lies on top.
    EXPECT_EQ(level->cardArr[1].father, Ids{2});  // a
    EXPECT_EQ(level->cardArr[2].son, Ids{1});     // b
    std::string json = level->ToJson();
    table->Clear();
    DealJson(json);
    // The layer comes from the covering depth and not from where the card was saved: both were in
    // Layer_3, and now a is one below b.
    EXPECT_EQ(LayerOf(table->CardList[1].get()), "Layer_1");
    EXPECT_EQ(LayerOf(table->CardList[2].get()), "Layer_0");
}

TEST_F(EditorTest, OnlyDirectCoversAreLinkedAcrossEmptyLayers) {
    DealEmpty();
    // B and C are each shifted by just 10 in x and y from the card above, so all three overlap and
    // A also lies over C.
    Place(2, {0, 0});    // top non-empty layer: A
    Place(7, {10, 10});  // B, with empty layers above it
    Place(9, {20, 20});  // C
    auto level = table->Save();
    ASSERT_EQ(level->cardArr.size(), 3u);
    EXPECT_EQ(level->cardArr[1].father, Ids{0});
    EXPECT_EQ(level->cardArr[2].father, Ids{1});  // not A: it covers C through B
    EXPECT_EQ(level->cardArr[0].son, Ids{1});
}

TEST_F(EditorTest, SlotsAreCoveredByTheirCardLayerAndCoverTheOnesBelow) {
    DealEmpty();
    // Steps of 20 in x make neighbours overlap, except for the card at 1000. From top to bottom
    // the chain is card 0, slot 0, card 1, slot 1.
    Place(3, {0, 0});  // 0, Layer_3 over SSlayer_3
    QoroBhvEditorSuperSkillCard* s = PlaceSlot(3, {20, 0});
    Place(4, {40, 0});  // 1
    PlaceSlot(5, {60, 0});
    Place(6, {1000, 0});  // 2, apart
    auto level = table->Save();
    ASSERT_EQ(level->SuperSkillCardArr.size(), 2u);
    const auto& upper = level->SuperSkillCardArr[0];
    const auto& lower = level->SuperSkillCardArr[1];
    EXPECT_EQ(upper.Layer, 3);
    EXPECT_EQ(upper.CardParents, Ids{0});
    EXPECT_EQ(upper.CardChilds, Ids{1});
    EXPECT_EQ(lower.Layer, 5);
    EXPECT_EQ(lower.Id, 1);
    EXPECT_EQ(lower.CardParents, Ids{1});
    EXPECT_TRUE(lower.SkillParents.empty());  // the upper slot covers it through card 1
    EXPECT_EQ(upper.SkillChilds, Ids{});
    EXPECT_EQ(level->cardArr[1].father, Ids{0});  // table cards name table cards only
    EXPECT_EQ(level->cardArr[0].son, Ids{1});
    EXPECT_EQ(s->CardData.CardChilds, Ids{1});  // entries are updated in place

    table->Clear();
    DealJson(level->ToJson());
    // A slot goes back to its stored layer, 5, whereas a card's layer is worked out from what
    // covers it.
    EXPECT_EQ(table->SuperCardList[1]->gameObject()->parent()->name(), "SSlayer_5");
}

TEST_F(EditorTest, DealBuildsLayersPoolsAndLocks) {
    DealJson(Fixture("small_level.json"));
    ASSERT_EQ(table->LayerList.size(), 15u);
    ASSERT_EQ(table->SuperCardLayerList.size(), 15u);
    struct Layer {
        size_t index;
        const char* name;
        int sorting;
    };
    for (const Layer& l : {Layer{14, "Layer_0", 30}, Layer{0, "Layer_14", 2}})
        EXPECT_EQ(table->LayerList[l.index]->gameObject()->name(), l.name);
    // At both ends the sorting order fits 30 - 2n for Layer_n (30 and 2) and 29 - 2n for SSlayer_n
    // (29 and 1). A slot layer so lies just under the card layer of the same number and over the
    // next card layer.
    EXPECT_EQ(table->LayerList[14]->GetComponent<platform::Canvas>()->sortingOrder(), 30);
    EXPECT_EQ(table->SuperCardLayerList[14]->GetComponent<platform::Canvas>()->sortingOrder(), 29);
    EXPECT_EQ(table->SuperCardLayerList[0]->gameObject()->name(), "SSlayer_14");
    EXPECT_EQ(table->SuperCardLayerList[0]->GetComponent<platform::Canvas>()->sortingOrder(), 1);
    EXPECT_EQ(table->LayerList[14]->parent()->gameObject()->name(), "CardRoot");
    EXPECT_EQ(table->SuperCardLayerList[0]->parent()->gameObject()->name(), "SkillSuperCardRoot");

    ASSERT_TRUE(table->PoolParent);
    const auto& pools = table->PoolParent->children();
    ASSERT_EQ(pools.size(), 3u);
    EXPECT_EQ(pools[0]->name(), "cardPool");
    auto* cardPool = pools[0]->GetComponent<QoroBhvEditorCardPool>();
    ASSERT_EQ(cardPool->Cards.size(), 2u);
    // Still an old id, as nothing has been saved.
    EXPECT_EQ(cardPool->Cards[0]->id, 2);
    EXPECT_EQ(pools[1]->name(), "BombPool");
    EXPECT_EQ(pools[2]->GetComponent<QoroBhvEditorChangePool>()->ChangeType, QoroGame::ChangeCardType::Down);

    auto* card = table->CardList[1].get();
    EXPECT_TRUE(card->gameObject()->activeSelf());
    EXPECT_EQ(card->NumText->text(), "1");
    EXPECT_FALSE(card->IsRandomNum);
    // Old card 0 is the one saved with num -1 in the first test: no fixed number means a random
    // one.
    EXPECT_TRUE(table->CardList[0]->IsRandomNum && table->CardList[0]->IsRandomColor);
    EXPECT_EQ(Rect(card->gameObject())->anchoredPosition(), platform::Vector2(50, -60));

    auto locks = table->gameObject()->GetComponentsInChildren<QoroBhvEditorTableLock>();
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0]->Range, platform::Vector2(-100, 100));
    EXPECT_EQ(locks[0]->gameObject()->GetComponentsInChildren<QoroBhvEditorTableLockCondition>().size(), 2u);
}

TEST_F(EditorTest, PoolsDropMissingMembersAndEmptyLocksAreDropped) {
    DealJson(Fixture("small_level.json"));
    table->AddCardPool();
    table->AddBombPool();
    table->AddChangePool();
    // The designer deletes old card 2 and the lock's icons.
    platform::Engine::Current()->DestroyImmediate(table->CardList[2]->gameObject());
    auto* lock = table->gameObject()->GetComponentInChildren<QoroBhvEditorTableLock>();
    for (auto* icon : lock->gameObject()->GetComponentsInChildren<QoroBhvEditorTableLockCondition>())
        icon->gameObject()->SetActive(false);
    auto level = table->Save();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->CardPoolList.size(), 2u);
    // Cards 0, 1 and 3 are left and become 0, 1 and 2.
    EXPECT_EQ(level->CardPoolList[0].CardList, Ids{2});  // old card 3, renumbered
    EXPECT_TRUE(level->CardPoolList[1].CardList.empty());
    EXPECT_EQ(level->BombPoolList.size(), 2u);
    EXPECT_EQ(level->ChangePoolList.size(), 2u);
    // A lock whose icons are all hidden has no condition and isn't saved.
    EXPECT_TRUE(level->lockList.empty());
    EXPECT_EQ(level->Validate(), "");
}

TEST_F(EditorTest, FlowerpotGoalFollowsTheSwitch) {
    DealJson(Fixture("small_level.json"));
    table->FlowerpotData->FlowerId = 9;
    EXPECT_EQ(table->Save()->FlowerpotList.at(0)->FlowerId, 9);
    table->IsFlowerpot = false;
    EXPECT_TRUE(table->Save()->FlowerpotList.empty());

    table->Clear();
    DealEmpty();
    EXPECT_FALSE(table->IsFlowerpot);
    table->IsFlowerpot = true;  // switched on for a level without a goal
    auto level = table->Save();
    // Save fills in a goal with the default id 0 in place of an empty list.
    ASSERT_EQ(level->FlowerpotList.size(), 1u);
    EXPECT_EQ(level->FlowerpotList[0]->FlowerId, 0);
    EXPECT_FALSE(level->ToJson().empty());
}

TEST_F(EditorTest, ClearEmptiesTheTable) {
    DealJson(Fixture("small_level.json"));
    table->Clear();
    EXPECT_TRUE(table->gameObject()->children().empty());
    EXPECT_TRUE(table->LayerList.empty() && table->SuperCardLayerList.empty() && table->CardList.empty());
    EXPECT_FALSE(table->IsFlowerpot);
    EXPECT_FALSE(table->PoolParent);
    // Pools hang under PoolParent, which Clear has removed, so adding one just logs that cards
    // must be dealt first.
    table->AddCardPool();
    EXPECT_TRUE(Logged("需要先发牌"));
    EXPECT_FALSE(table->Save());
}

TEST_F(EditorTest, DealRefusesWhatItCannotBuild) {
    struct Case {
        const char* what;
        std::string json;
        // Name of a child of root to destroy before the deal; null when the scene stays whole.
        const char* removeTemplate;
        const char* error;
    };
    // Card i is covered by card i - 1, so it lies i layers deep. The table has 15 layers, 0 to 14,
    // so card 15 is the first that doesn't fit.
    std::string chain = R"({"cardArr":[)";
    for (int i = 0; i < 16; ++i)
        chain += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"f":[)" +
                 (i ? std::to_string(i - 1) : "") + "]}";
    chain += "]}";
    const Case cases[] = {
        {"no template", "{}", "Layer", "can't find Layer"},
        {"not json", "{\"cardArr\": [", nullptr, "can't deal"},
        {"covering cycle", R"({"cardArr":[{"id":0,"f":[1]},{"id":1,"f":[0]}]})", nullptr, "cycle"},
        {"unknown father", R"({"cardArr":[{"id":0,"f":[4]}]})", nullptr, "does not exist"},
        {"sixteen layers deep", chain, nullptr, "card 15 lies 15 layers deep"},
        {"slot below the last layer", R"({"SuperSkillCardArr":[{"Id":0,"l":15}]})", nullptr,
         "super card 0 is on layer 15"},
    };
    for (const Case& c : cases) {
        log.errors.clear();
        if (c.removeTemplate)
            platform::Engine::Current()->DestroyImmediate(
                root->transform()->Find(c.removeTemplate)->gameObject());
        DealJson(c.json);
        EXPECT_TRUE(Logged(c.error)) << c.what;
        // A refused deal leaves nothing half built, so the next deal starts from an empty table
        // without a Clear.
        EXPECT_TRUE(table->gameObject()->children().empty()) << c.what;
        EXPECT_FALSE(table->PoolParent) << c.what;
        // Puts the template back, as the later cases would otherwise fail over it and not over
        // their own fault.
        if (c.removeTemplate) NewRect(c.removeTemplate, root)->AddComponent<platform::Canvas>();
    }

    log.errors.clear();
    table->LevelDataAsset = nullptr;
    table->Deal();
    EXPECT_EQ(log.errors, std::vector<std::string>{"can't deal without leveldata"});
}

TEST_F(EditorTest, CardTemplateWithoutItsComponentSkipsTheCards) {
    // Removes just the component; the template is still found by name, so the deal starts and then
    // logs one error per card.
    platform::Engine::Current()->DestroyImmediate(
        root->transform()->Find("CardPrefab")->GetComponent<QoroBhvEditorCard>());
    DealJson(Fixture("small_level.json"));
    EXPECT_EQ(log.errors.size(), 4u);
    EXPECT_TRUE(Logged("can't find QoroBhvEditorCard bhv in card prefab"));
    EXPECT_TRUE(table->CardList.empty());
    EXPECT_EQ(table->SuperCardList.size(), 1u);  // the deal went on
    EXPECT_TRUE(table->PoolParent);
}

TEST_F(EditorTest, PlayModeFliesCardsInByDealOrder) {
    // Set before the deal: without play mode a dealt card is at its final place at once, as the
    // tests above rely on.
    QoroBhvEditorCard::SetEnginePlaying(true);
    DealJson(Fixture("small_level.json"));
    auto* late = Rect(table->CardList[3]->gameObject());  // deal order 3: starts after 0.3 s
    EXPECT_EQ(late->anchoredPosition(), platform::Vector2(0, 640));
    // The card starts tilted by 88 degrees about x, nearly edge-on, and must end at 0 in x and at
    // its own angle in z.
    EXPECT_NEAR(late->localRotation().eulerAngles().x, 88, 1e-2f);
    // 3 steps of 0.1 s reach the 0.3 s at which this card starts, so it hasn't moved; 14 more
    // bring the time to 1.7 s, by when it must have landed.
    for (int i = 0; i < 3; ++i) engine->Step();
    EXPECT_EQ(late->anchoredPosition(), platform::Vector2(0, 640));
    for (int i = 0; i < 14; ++i) engine->Step();
    EXPECT_EQ(late->anchoredPosition(), platform::Vector2(60, -120));
    EXPECT_NEAR(late->localRotation().eulerAngles().z, 345, 1e-2f);
    EXPECT_NEAR(late->localRotation().eulerAngles().x, 0, 1e-2f);
}

}  // namespace
