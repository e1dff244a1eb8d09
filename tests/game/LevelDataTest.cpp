/*
 * Checks how level text becomes a LevelData and how a level is judged fit to use. FromJson and
 * ToJson are run against each other, first on a whole fixture and then on short snippets that pin
 * scaling, defaults and failures. Validate is driven by two tables, one of edits that must be
 * refused and one of edge values that must pass, with a freshly built small level for each entry.
 * CheckLevelText is tested for the error text and the warnings it hands back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "GameTestSupport.h"
#include "game/level/LevelCheck.h"
#include "game/level/LevelData.h"

namespace {

using gametest::Fixture;
using QoroGame::LevelData;

TEST(LevelData, RoundTripKeepsEveryKeyInOrder) {
    std::string text = Fixture("roundtrip.json");
    auto level = LevelData::FromJson(text);
    ASSERT_TRUE(level);
    // The whole text is compared, so a key in another order, a changed number format or a dropped
    // field fails here. The fixture therefore has to be laid out exactly as ToJson writes it.
    EXPECT_EQ(level->ToJson(), text);

    EXPECT_EQ(level->cardArr.size(), 5u);
    EXPECT_FLOAT_EQ(level->cardArr[0].cardPos.x, -200.0f);
    EXPECT_FLOAT_EQ(level->cardArr[0].cardRot, 15.0f);
    EXPECT_EQ(level->cardArr[3].cardType, QoroGame::CardType::Bonus);
    EXPECT_FLOAT_EQ(level->starScoreScale.y, 0.7f);
    EXPECT_FLOAT_EQ(level->lockList[0].LockRange.y, 20000.0f);
    ASSERT_TRUE(level->GuideData);
    EXPECT_EQ(level->GuideData->BottomList, (std::vector<int>{18, 57, 95}));
    ASSERT_TRUE(level->FlowerpotData());
    EXPECT_EQ(level->FlowerpotData()->FlowerId, 3);
    EXPECT_EQ(level->Validate(), "");
}

TEST(LevelData, PositionsAreTenthsTruncatedTowardZero) {
    auto level = LevelData::FromJson(R"({"cardArr":[{"id":0,"_cp":{"x":1234,"y":-560},"_cr":-15}]})");
    ASSERT_TRUE(level);
    EXPECT_FLOAT_EQ(level->cardArr[0].cardPos.x, 123.4f);
    EXPECT_FLOAT_EQ(level->cardArr[0].cardPos.y, -56.0f);

    level->cardArr[0].cardPos = {123.4f, -56.0f};
    level->cardArr[0].cardRot = -0.05f;
    level->SuperSkillCardArr.push_back({});
    // In tenths these are 0.5 and -1.9. Dropping the fraction leaves 0 and -1, read back as 0 and
    // -0.1; rounding to nearest or rounding down would both give -0.2 for the second.
    level->SuperSkillCardArr[0].Pos = {0.05f, -0.19f};
    auto back = LevelData::FromJson(level->ToJson());
    EXPECT_FLOAT_EQ(back->cardArr[0].cardPos.x, 123.4f);
    EXPECT_FLOAT_EQ(back->cardArr[0].cardPos.y, -56.0f);
    EXPECT_EQ(back->cardArr[0].cardRot, 0.0f);
    EXPECT_EQ(back->SuperSkillCardArr[0].Pos.x, 0.0f);
    EXPECT_FLOAT_EQ(back->SuperSkillCardArr[0].Pos.y, -0.1f);
    // The written text must hold the same whole numbers that were read, so that loading and saving
    // a level does not make its positions drift.
    EXPECT_NE(level->ToJson().find(R"("_cp":{"x":1234,"y":-560})"), std::string::npos);
}

TEST(LevelData, DefaultsAndDiscardedParts) {
    // The text gives a guide block and a number group list, yet neither may be in the level
    // afterwards; hg is false here. The card has nothing but its id, so its other fields show the
    // defaults.
    auto level = LevelData::FromJson(
        R"({"hg":false,"GuideData":{"CloseStreak":true},"RandomGroupPool":{"GroupList":[[0,1]]},"cardArr":[{"id":0}]})");
    ASSERT_TRUE(level);
    EXPECT_FLOAT_EQ(level->starScoreScale.x, 0.5f);
    EXPECT_FLOAT_EQ(level->starScoreScale.y, 0.7f);
    EXPECT_EQ(level->streakGroup, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(level->GuideData);
    EXPECT_TRUE(level->RandomGroupPool.GroupList.empty());
    EXPECT_FALSE(level->FlowerpotData());
    EXPECT_EQ(level->cardArr[0].num, -1);
    EXPECT_EQ(level->cardArr[0].colorType, -1);
    EXPECT_EQ(level->cardArr[0].ChangeCardType, QoroGame::ChangeCardType::Up);
    EXPECT_EQ(level->cardArr[0].ToString(), "cardData id:0 cardType:Normal");

    QoroGame::FlowerpotData pot;
    pot.TaskList.push_back(std::make_shared<QoroGame::FlowerpotTaskData>());
    // With one task in the list only index 0 is valid. An index below or past the list gives an
    // empty result instead of reading outside it.
    EXPECT_TRUE(pot.GetTask(0));
    EXPECT_FALSE(pot.GetTask(-1));
    EXPECT_FALSE(pot.GetTask(1));
}

TEST(LevelData, TextsThatAreNoLevel) {
    // Well-formed JSON whose top value is not an object gives a null pointer, while broken JSON
    // and values of the wrong kind throw. Callers have to handle both outcomes.
    EXPECT_EQ(LevelData::FromJson("null"), nullptr);
    EXPECT_EQ(LevelData::FromJson("[1,2]"), nullptr);
    EXPECT_THROW(LevelData::FromJson("{\"bottomNum\":"), std::runtime_error);
    EXPECT_THROW(LevelData::FromJson(R"({"bottomNum":"20"})"), std::runtime_error);
    // A fraction in a list of ints is an error; it is not cut down to 0.
    EXPECT_THROW(LevelData::FromJson(R"({"cardArr":[{"id":0,"f":[0.5]}]})"), std::runtime_error);
    // Deep nesting is refused where it goes too deep (the object is the first
    // level), never a stack overflow.
    const std::string deep = "{\"cardArr\":" + std::string(104000, '[') + std::string(104000, ']') + "}";
    try {
        LevelData::FromJson(deep);
        ADD_FAILURE() << "deep nesting read as a level";
    } catch (const std::runtime_error& e) {
        // The text before the first bracket takes 11 columns. The object is level 1, so the
        // bracket in column 12 opens level 2 and the 512th bracket opens level 513, the first one
        // too deep, in column 11 + 512 = 523.
        EXPECT_STREQ(e.what(), "level json: line 1 column 523: nested deeper than 512 levels");
    }
    EXPECT_EQ(QoroGame::CheckLevelText(deep).error, "level json: line 1 column 523: nested deeper than 512 levels");
}

TEST(LevelData, ValidationRefusesUnsafeContent) {
    // spoil edits a valid level in place, and name tells in a failure message which entry it was.
    // The second table uses the same type for edits that leave the level valid.
    struct Case {
        const char* name;
        std::function<void(LevelData&)> spoil;
    };
    // The base level has cards 0 to 2, so ids from 3 on name no card. Cards 0 and 2 are already
    // linked, so a single link the other way round closes a cycle.
    const Case cases[] = {
        {"id not its position", [](LevelData& l) { l.cardArr[1].id = 5; }},
        {"covering id out of range", [](LevelData& l) { l.cardArr[0].son = {9}; }},
        {"negative covering id", [](LevelData& l) { l.cardArr[2].father = {-1}; }},
        {"covering cycle", [](LevelData& l) { l.cardArr[0].father = {2}; }},
        {"cycle through son lists", [](LevelData& l) { l.cardArr[2].son = {0}; }},
        {"windmill on the table", [](LevelData& l) { l.cardArr[0].cardType = QoroGame::CardType::Windmill; }},
        {"no card type", [](LevelData& l) { l.cardArr[0].cardType = QoroGame::CardType::None; }},
        {"number 13", [](LevelData& l) { l.cardArr[0].num = 13; }},
        {"colour 4", [](LevelData& l) { l.cardArr[0].colorType = 4; }},
        {"negative bonus count", [](LevelData& l) { l.cardArr[0].bonusNum = -1; }},
        {"negative draw pile", [](LevelData& l) { l.bottomNum = -3; }},
        {"streak type 3",
         [](LevelData& l) {
             l.streakGroup = {0, 3};
         }},
        {"lock pattern 97",
         [](LevelData& l) {
             // Patterns run from 0 to 96, which makes 97 the first one too high.
             l.lockList.push_back({{0, 0}, {0, 1}, {97}});
         }},
        {"card pool id twice",
         [](LevelData& l) {
             l.CardPoolList.push_back({{57}, {1, 1}});
         }},
        {"card pool pattern",
         [](LevelData& l) {
             l.CardPoolList.push_back({{-1}, {1}});
         }},
        {"bomb pool id",
         [](LevelData& l) {
             l.BombPoolList.push_back({3, 1, {3}});
         }},
        {"negative bomb count",
         [](LevelData& l) {
             l.BombPoolList.push_back({3, -1, {0}});
         }},
        {"change direction",
         [](LevelData& l) {
             l.ChangePoolList.push_back({3, 1, {0}});
         }},
        {"slot card id",
         [](LevelData& l) {
             l.SuperSkillCardArr.push_back({0, 0, {}, 0, {7}, {}, {}, {}});
         }},
        {"slot names a missing slot",
         [](LevelData& l) {
             l.SuperSkillCardArr.push_back({0, 0, {}, 0, {}, {}, {4}, {}});
         }},
        {"number group id twice",
         [](LevelData& l) {
             l.RandomGroupPool.GroupList = {{0}, {0}};
         }},
        {"guide draw pile pattern",
         [](LevelData& l) {
             l.GuideData = std::make_shared<QoroGame::GuideData>();
             l.GuideData->BottomList = {200};
         }},
        {"no table cards", [](LevelData& l) { l.cardArr.clear(); }},
    };
    // The edge values of every checked range and enumeration.
    const Case accepted[] = {
        {"colour -1 0 3 5 6",
         [](LevelData& l) {
             // Colours 5 and 6 are valid although 4 is not, so the check cannot be a plain range
             // from -1 to 6.
             l.cardArr[0].colorType = -1;
             l.cardArr[1].colorType = 0;
             l.cardArr[2].colorType = 3;
             l.cardArr.push_back(gametest::Card(3, 200, 0));
             l.cardArr[3].colorType = 5;
             l.cardArr.push_back(gametest::Card(4, 300, 0));
             l.cardArr[4].colorType = 6;
         }},
        {"number -1 0 12",
         [](LevelData& l) {
             l.cardArr[0].num = -1;
             l.cardArr[1].num = 0;
             l.cardArr[2].num = 12;
         }},
        {"every table card type",
         [](LevelData& l) {
             // Relies on the table types being numbered without gaps from 0 to SkillSuper, with
             // None and Windmill outside that span. The base has three cards, so types from 3 on
             // need a card of their own, and its id must be t because an id has to equal its
             // position.
             for (int t = 0; t <= static_cast<int>(QoroGame::CardType::SkillSuper); ++t) {
                 if (t >= 3) l.cardArr.push_back(gametest::Card(t, 100.0f * static_cast<float>(t), 0));
                 l.cardArr[static_cast<size_t>(t)].cardType = static_cast<QoroGame::CardType>(t);
             }
         }},
        {"bonus counts 0 and 10000",
         [](LevelData& l) {
             l.cardArr[0].bonusNum = 0;
             l.cardArr[1].bonusNum = 10000;
         }},
        {"draw pile 0", [](LevelData& l) { l.bottomNum = 0; }},
        {"draw pile 10000", [](LevelData& l) { l.bottomNum = 10000; }},
        {"streak types 0 and 2",
         [](LevelData& l) {
             l.streakGroup = {0, 2, 1};
         }},
        {"lock patterns 0 and 96",
         [](LevelData& l) {
             l.lockList.push_back({{0, 0}, {0, 1}, {0, 96}});
         }},
        {"card pool patterns 0 and 96",
         [](LevelData& l) {
             l.CardPoolList.push_back({{0, 96}, {0, 2}});
         }},
        {"both change directions",
         [](LevelData& l) {
             l.ChangePoolList = {{1, 0, {0}}, {2, 1, {2}}};
         }},
        {"bomb turns and count 0",
         [](LevelData& l) {
             l.BombPoolList.push_back({0, 0, {0, 2}});
         }},
        {"slots naming the first and last card and each other",
         [](LevelData& l) {
             // Slot 0 names slot 1 before that slot has been added, and slot 1 names slot 0 in
             // return. Validation runs on the finished list, so forward references are fine.
             l.SuperSkillCardArr.push_back({0, 0, {}, 0, {0}, {2}, {}, {1}});
             l.SuperSkillCardArr.push_back({1, 0, {}, 0, {}, {}, {0}, {}});
         }},
        {"number groups of the first and last card",
         [](LevelData& l) {
             l.RandomGroupPool.GroupList = {{0}, {2, 1}};
         }},
        {"guide draw pile patterns 0 and 96",
         [](LevelData& l) {
             l.GuideData = std::make_shared<QoroGame::GuideData>();
             l.GuideData->BottomList = {0, 96};
         }},
    };
    auto base = [] {
        auto level = std::make_unique<LevelData>();
        level->cardArr = {gametest::Card(0, 0, 0, {}, {2}), gametest::Card(1, 100, 0),
                          gametest::Card(2, 0, -50, {0})};
        return level;
    };
    for (const Case& c : cases) {
        auto level = base();
        // Without this check, a base level that had become invalid would make the refusals below
        // pass for the wrong reason.
        ASSERT_EQ(level->Validate(), "");
        c.spoil(*level);
        EXPECT_NE(level->Validate(), "") << c.name;
    }
    for (const Case& c : accepted) {
        auto level = base();
        c.spoil(*level);
        EXPECT_EQ(level->Validate(), "") << c.name;
    }
    auto empty = base();
    empty->cardArr.clear();
    EXPECT_EQ(empty->Validate(), "the level has no table cards");
    EXPECT_EQ(empty->Validate(LevelData::Purpose::Edit), "");  // the editor starts from nothing
}

TEST(LevelData, LockTextJoinsItsConditions) {
    QoroGame::TableLockData lock{{12.5f, -3}, {100, 20000}, {18, 57}};
    // Coordinates are printed with one decimal, so -3 becomes -3.0, while the conditions stay raw
    // pattern numbers, joined by commas without a space.
    EXPECT_EQ(lock.ToString(), "lock pos (12.5, -3.0), lock range (100.0, 20000.0), 18,57");
}

}  // namespace

// A key the reader does not know is most often a slip of the author's: the
// warning names the known key it is nearest to, when one is near enough.
TEST(LevelData, AnUnknownKeyIsWarnedAboutWithTheNearestKnownKey) {
    struct Case {
        const char* key;
        const char* warning;
    };
    // Two known keys can be equally near: nn is one replaced letter away from bn and one removed
    // letter away from n, so both are offered. colour and q have no key near enough and get no
    // suggestion.
    const Case cases[] = {
        {R"("bottomnum": 3)", "bottomnum: unknown key, ignored; did you mean bottomNum?"},
        {R"("undoCosts": {})", "undoCosts: unknown key, ignored; did you mean undoCost?"},
        {R"("streakGrup": [])", "streakGrup: unknown key, ignored; did you mean streakGroup?"},
        {R"("_sSScale": {"x": 50, "yy": 70})", "_sSScale.yy: unknown key, ignored; did you mean y?"},
        {R"("cardArr": [{"id": 0, "nn": 1}])", "cardArr[0].nn: unknown key, ignored; did you mean bn or n?"},
        {R"("colour": 1)", "colour: unknown key, ignored"},
        {R"("q": 1)", "q: unknown key, ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string key = c.key;
        // ss, st and one card are added so that the unknown key is the one thing to warn about. A
        // case whose text starts with its own cardArr, which is what rfind at position 0 tests,
        // gets no second one.
        std::string text = std::string(R"({"ss": [1], "st": [0], )") +
                           (key.rfind(R"("cardArr")", 0) == 0 ? "" : R"("cardArr": [{"id": 0}], )") + key + "}";
        QoroGame::LevelCheck check = QoroGame::CheckLevelText(text);
        EXPECT_EQ(check.error, "");
        ASSERT_EQ(check.warnings.size(), 1u) << (check.warnings.empty() ? "" : check.warnings[0]);
        EXPECT_EQ(check.warnings[0], c.warning);
    }
}
