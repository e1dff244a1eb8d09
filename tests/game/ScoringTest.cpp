/*
 * Checks scoring and card rules through direct calls, with no game being played. HitScoreTool is
 * driven through runs of clicks and their undo, while GameUtil is fed hand-made numbers, cards and
 * pattern codes. The tool's constants are static and some tests overwrite them, so they outlast
 * any one HitScoreTool object, and the tests expect to start from the defaults.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "game/cards/ChangeCard.h"
#include "game/cards/NumberCard.h"
#include "game/cards/SuperCard.h"
#include "game/data/GameUtil.h"
#include "game/data/HitScoreTool.h"

namespace {

using namespace QoroGame;

class Scoring : public gametest::GameTest {};

// With the default stage of five, the second to sixth cards add 30 each, 100 + 5 * 30 = 250, and
// the seventh adds 30 + StageAddScore = 40, which gives 290. UndoClick returns the score of the
// card it takes back.
TEST_F(Scoring, RunScoresGrowByStage) {
    HitScoreTool::StageAddScore = 10;
    HitScoreTool tool;
    std::vector<int> scores;
    for (int i = 0; i < 7; ++i) scores.push_back(tool.ClickOne());
    EXPECT_EQ(scores, (std::vector<int>{100, 130, 160, 190, 220, 250, 290}));
    EXPECT_EQ(tool.UndoClick(), 290);
    EXPECT_EQ(tool.HitCount, 6);

    HitScoreTool::Stage = 0;  // a non-positive stage counts as one card per stage
    EXPECT_EQ(HitScoreTool::GetAddScore(3), 30 + 40 + 50);
}

// BreakHit files the run by its length: 4 is below the default minimum of 5 and leaves no record,
// while 5, 6 and 7 add one each. RevertHit(7) restores the length and removes its record, so the
// first counter is the one for runs of 7.
TEST_F(Scoring, FinishedRunsCountByLength) {
    HitScoreTool tool;
    for (int run : {4, 5, 6, 7}) {
        for (int i = 0; i < run; ++i) tool.ClickOne();
        tool.BreakHit();
    }
    EXPECT_EQ(tool.HitReocrds, (Vector3Int{1, 1, 1}));
    EXPECT_EQ(tool.HitCount, 0);
    tool.RevertHit(7);
    EXPECT_EQ(tool.HitCount, 7);
    EXPECT_EQ(tool.HitReocrds, (Vector3Int{0, 1, 1}));
}

TEST_F(Scoring, ConstantsComeFromTheScripts) {
    gametest::RecordingGameApi api;
    api.ints[6] = 50;
    api.ints[30] = 3;
    IGameApi::Bind(&api);
    HitScoreTool::Init();
    EXPECT_EQ(HitScoreTool::BaseScore, 50);
    EXPECT_EQ(HitScoreTool::BaseHitRecord, 3);
    EXPECT_EQ(HitScoreTool::Stage, 5);

    // nil keeps the default.
    HitScoreTool::ResetForTests();
    // Replaces the whole map, so key 30 is missing now and BaseHitRecord stays at the 5 restored
    // by the reset instead of the 3 read above.
    api.ints = {{6, 50}};
    HitScoreTool::Init();
    EXPECT_EQ(HitScoreTool::BaseScore, 50);
    EXPECT_EQ(HitScoreTool::BaseAddScore, 30);
    EXPECT_EQ(HitScoreTool::Stage, 5);
    EXPECT_EQ(HitScoreTool::BestHitRecord, 7);
    EXPECT_EQ(HitScoreTool::BaseHitRecord, 5);
}

TEST_F(Scoring, NeighbouringNumbers) {
    struct Case {
        int a, b;
        bool ok;
    };
    // Numbers form a ring of 13 from 0 to 12, so 0 and 12 are one step apart, while 0 and 11 are
    // two.
    for (Case c : {Case{0, 1, true},
                   {0, 12, true},
                   {5, 6, true},
                   {12, 11, true},
                   {5, 5, false},
                   {5, 7, false},
                   {0, 11, false}})
        EXPECT_EQ(GameUtil::CanEliminateNum(c.a, c.b), c.ok) << c.a << " " << c.b;
}

TEST_F(Scoring, PlayableCardsAndTheChangeCardRule) {
    CardData data = gametest::Card(0, 0, 0);
    auto pile = [&] { return PileData::CreateTablePileData(data, 0); };
    NumberCard five({5, 0}, pile()), six({6, 1}, pile()), nine({9, 1}, pile());
    ChangeCard changeSix(data, {6, 2}, pile());
    SuperCard super(pile());
    EXPECT_TRUE(GameUtil::CanEliminateCard(&five, &six));
    EXPECT_FALSE(GameUtil::CanEliminateCard(&five, &nine));
    EXPECT_TRUE(GameUtil::CanEliminateCard(&nine, &super));
    EXPECT_FALSE(GameUtil::CanEliminateCard(&five, nullptr));

    EXPECT_TRUE(GameUtil::CheckCardEliminateable(&five, {&changeSix}));  // the only card
    // The changing six is next to the five, yet it counts only when it is alone in the list; the
    // nine beside it is enough to rule it out.
    EXPECT_FALSE(GameUtil::CheckCardEliminateable(&five, {&changeSix, &nine}));
    EXPECT_TRUE(GameUtil::CheckCardEliminateable(&five, {&nine, &six}));
    EXPECT_TRUE(GameUtil::CheckCardNumEliminateable(7, {&changeSix}));
    EXPECT_FALSE(GameUtil::CheckCardNumEliminateable(7, {&changeSix, &nine}));
    EXPECT_EQ(GameUtil::GetCardInfo(&super), LuaCardInfo::Empty);
    EXPECT_EQ(GameUtil::GetCardInfo(&six), LuaCardInfo(6, 1));
}

TEST_F(Scoring, CoinsStarsAndNumberSteps) {
    EXPECT_EQ(GameUtil::GetCoinReward(1, 2, 1), 3);  // first card of a run
    // The reward is the base plus the step times the place in the run: 1 + 2 * 4 = 9.
    EXPECT_EQ(GameUtil::GetCoinReward(1, 2, 4), 9);
    EXPECT_EQ(GameUtil::GetGameStar(0, 500, 900, 499), 1);
    EXPECT_EQ(GameUtil::GetGameStar(0, 500, 900, 500), 2);
    EXPECT_EQ(GameUtil::GetGameStar(0, 500, 900, 900), 3);
    EXPECT_EQ(GameUtil::GetCoinCost(1, 2, 3, 0), 1);
    EXPECT_EQ(GameUtil::GetCoinCost(1, 2, 3, 2), 3);
    // A count past the last price stays at the last price.
    EXPECT_EQ(GameUtil::GetCoinCost(1, 2, 3, 9), 3);
    EXPECT_EQ(GameUtil::GetStreakColorType(1), 1);
    EXPECT_EQ(GameUtil::GetStreakColorType(2), 2);
    EXPECT_EQ(GameUtil::IncreaseCardNumber(12, 3), 2);
    // Steps may wrap more than once: 1 - 15 = -14, and adding 13 twice gives 12.
    EXPECT_EQ(GameUtil::ReduceCardNumber(1, 15), 12);
    EXPECT_EQ(GameUtil::IncreaseCardNumber(12), 0);
    EXPECT_EQ(GameUtil::ReduceCardNumber(0), 12);
}

TEST_F(Scoring, PatternCodes) {
    struct Case {
        int pattern;
        LuaCardInfo face;
        bool fits;
        CardNumPatternType kind;
    };
    const Case cases[] = {
        {18, {5, 1}, true, CardNumPatternType::NumAndColor},
        {18, {5, 3}, false, CardNumPatternType::NumAndColor},
        {57, {5, 2}, true, CardNumPatternType::OnlyNum},
        {70, {5, 3}, true, CardNumPatternType::RedNum},
        {70, {5, 2}, false, CardNumPatternType::RedNum},
        {83, {5, 2}, true, CardNumPatternType::BlackNum},
        {92, {0, 1}, true, CardNumPatternType::Color},
        {92, {0, 3}, false, CardNumPatternType::Color},
        {95, {9, 3}, true, CardNumPatternType::RedOrBlack},
        {96, {9, 3}, false, CardNumPatternType::RedOrBlack},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::CheckCardSuitable(c.face, c.pattern), c.fits) << c.pattern;
        int num;
        ColorType color;
        EXPECT_EQ(GameUtil::GetCardNumPattern(c.pattern, num, color), c.kind) << c.pattern;
    }
    int num;
    ColorType color;
    GameUtil::GetCardNumPattern(70, num, color);
    EXPECT_EQ(num, 5);
    EXPECT_EQ(color, ColorType::Red);

    EXPECT_TRUE(GameUtil::CheckCardColorSuitable(2, -1));
    EXPECT_TRUE(GameUtil::CheckCardColorSuitable(3, 5));
    EXPECT_FALSE(GameUtil::CheckCardColorSuitable(3, 6));
    EXPECT_FALSE(GameUtil::CheckCardColorSuitable(3, 7));
    EXPECT_EQ(GameUtil::GetSuitableColor(2), 2);
    // Both 1 and 3 are red, so the check is on the side of the colour and not on one value, and it
    // is repeated in case the pick varies between calls.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(GameUtil::IsRed(GameUtil::GetSuitableColor(5)));
        EXPECT_FALSE(GameUtil::IsRed(GameUtil::GetSuitableColor(6)));
    }
}

}  // namespace
