/*
 * Checks the conversion of seed generator settings, edited as components, into plain data records.
 * A SeedGeneratorConfigData built from a config component copies its numbers and walks its filter
 * settings, and each filter unit yields a record of its own matching type. The tests fill the
 * components, convert the config once and compare the records, including their order, their type
 * names and the values a record has by default.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "presentation/seed/FilterBuyCards.h"
#include "presentation/seed/FilterHitCount.h"
#include "presentation/seed/FilterRemainBottomNum.h"
#include "presentation/seed/FilterTable.h"
#include "presentation/seed/FilterWhenToHit.h"
#include "presentation/seed/SeedGeneratorConfig.h"
#include "presentation/seed/SeedGeneratorLevelConfigs.h"

using namespace SeedGenerator;

namespace {

struct SeedGeneratorTest : ::testing::Test {
    // The engine must be declared before the object below: members are initialised in this order,
    // and the object is created in the running engine.
    platform::Engine engine;
    platform::GameObject* go = platform::GameObject::Create("Seeds");
};

TEST_F(SeedGeneratorTest, DefaultConfigConvertsToTheDefaultRecord) {
    SeedGeneratorConfigData data(*go->AddComponent<SeedGeneratorConfig>());
    SeedGeneratorConfigData stored;
    // One record is converted from an untouched component and the other built with no component at
    // all; both must carry the same defaults, or stored data would start from other values than
    // edited data.
    for (const SeedGeneratorConfigData* d : {&data, &stored}) {
        EXPECT_EQ(d->StartSeed, 42);
        EXPECT_EQ(d->RunTimes, 100000);
        EXPECT_EQ(d->BuyCardTimesLimit, 4);
        EXPECT_TRUE(d->FilterSettings.empty());
    }
    EXPECT_TRUE(SeedGeneratorLevelConfigs{}.ConfigList.empty());
}

TEST_F(SeedGeneratorTest, FilterRecordsKeepOrderFieldsAndTypeNames) {
    auto* table = go->AddComponent<FilterTable>();
    auto* hits = go->AddComponent<FilterHitCount>();
    hits->Range = {2, 5};
    hits->CompareType = HitCountCompareType::LessOrEqual;
    hits->LimitTimes = 3;
    auto* buy = go->AddComponent<FilterBuyCards>();
    buy->BuyCardTimeRange = {1, 4};
    buy->MaxTableCardWhenLastBuyCards = 6;
    auto* remain = go->AddComponent<FilterRemainBottomNum>();
    remain->LimitRange = {0, 9};
    auto* when = go->AddComponent<FilterWhenToHit>();
    when->BottomRange = {7, 8};
    // This unit exists only to be destroyed after it has been listed, to leave a dead reference
    // between two live ones.
    auto* removed = go->AddComponent<FilterTable>();

    auto* settings = go->AddComponent<FilterSettings>();
    settings->FilterName = "hard";
    settings->MaxCount = 12;
    settings->FilterUnits = {table, hits, buy, remain, removed, when};
    platform::Engine::Current()->DestroyImmediate(removed);  // a hole in the list

    auto* config = go->AddComponent<SeedGeneratorConfig>();
    config->StartSeed = 7;
    config->RunTimes = 50;
    config->BuyCardTimesLimit = 2;
    // Listing the same settings twice is allowed and gives two records, not one.
    config->FilterSettings = {settings, settings};

    SeedGeneratorConfigData data(*config);
    EXPECT_EQ(data.StartSeed, 7);
    EXPECT_EQ(data.RunTimes, 50);
    EXPECT_EQ(data.BuyCardTimesLimit, 2);
    ASSERT_EQ(data.FilterSettings.size(), 2u);
    const FilterSettingsData& s = data.FilterSettings[0];
    EXPECT_EQ(s.FilterName, "hard");
    EXPECT_EQ(s.MaxCount, 12);
    // Six units were listed; the destroyed one is skipped without leaving an empty record.
    ASSERT_EQ(s.FilterUnits.size(), 5u);
    // The names follow the order of the list. The last unit moves up from index 5 to 4 because the
    // hole before it is closed.
    const char* types[] = {"SeedGenerator.FilterTableData", "SeedGenerator.FilterHitCountData",
                           "SeedGenerator.FilterBuyCardsData", "SeedGenerator.FilterRemainBottomNumData",
                           "SeedGenerator.FilterWhenToHitData"};
    // The type name is stored in the record itself, with the namespace joined by a dot; renaming a
    // record class without keeping this string would break the match.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(s.FilterUnits[i]->FilterUnitType, types[i]);

    // The list holds records through a base pointer, so the cast proves that the concrete type,
    // and not just the name, is right.
    auto* t = dynamic_cast<FilterTableData*>(s.FilterUnits[0].get());
    ASSERT_TRUE(t);
    // No field of the table filter was set above, so this and the next four lines check the
    // component's own defaults coming through the conversion.
    EXPECT_TRUE(t->AutoLimitSameNumCardCount);
    EXPECT_EQ(t->AutoLimitSpace, 2);
    EXPECT_EQ(t->MaxCount2Num, -1);
    EXPECT_EQ(t->MaxCount3Num, -1);
    EXPECT_EQ(t->MaxCount4Num, -1);
    auto* h = dynamic_cast<FilterHitCountData*>(s.FilterUnits[1].get());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->Range, (QoroGame::Vector2Int{2, 5}));
    EXPECT_EQ(h->CompareType, HitCountCompareType::LessOrEqual);
    EXPECT_EQ(h->LimitTimes, 3);
    auto* b = dynamic_cast<FilterBuyCardsData*>(s.FilterUnits[2].get());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->BuyCardTimeRange, (QoroGame::Vector2Int{1, 4}));
    EXPECT_EQ(b->MaxTableCardWhenLastBuyCards, 6);
    EXPECT_EQ(dynamic_cast<FilterRemainBottomNumData*>(s.FilterUnits[3].get())->LimitRange,
              (QoroGame::Vector2Int{0, 9}));
    EXPECT_EQ(dynamic_cast<FilterWhenToHitData*>(s.FilterUnits[4].get())->BottomRange,
              (QoroGame::Vector2Int{7, 8}));

    // Records read back from storage start from the defaults, with their type names.
    EXPECT_EQ(FilterTableData{}.MaxCount4Num, -1);
    // The record sets its own type name on construction, with no component to take it from.
    EXPECT_EQ(FilterWhenToHitData{}.FilterUnitType, "SeedGenerator.FilterWhenToHitData");
}

}  // namespace
