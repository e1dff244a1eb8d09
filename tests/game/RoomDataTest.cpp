/*
 * Checks the draw pile and the score data of a room against figures worked out by hand. The
 * fixture owns the cards and builds small piles and seeded rooms. The pile tests cover positions
 * and the reward for leftover cards, and the score tests simulate a level to get its star
 * thresholds.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "game/cards/NumberCard.h"
#include "game/cards/SuperCard.h"
#include "game/data/RoomBottomData.h"
#include "game/data/RoomResultData.h"
#include "game/streak/RoomStreakData.h"

namespace {

using namespace QoroGame;

class RoomData : public gametest::GameTest {
protected:
    // Owns the cards, while the piles hold plain pointers to them. Through unique_ptr, growth of
    // this vector leaves those pointers valid.
    std::vector<std::unique_ptr<BaseCard>> cards;
    BaseCard* NewCard() {
        // Every card starts with the same pile data, so the differing indices checked later can
        // only have been written by the pile.
        cards.push_back(std::make_unique<NumberCard>(LuaCardInfo{1, 1}, PileData::CreateBottomPileData(0)));
        return cards.back().get();
    }
    RoomBottomData Pile(int n) {
        RoomBottomData pile;
        for (int i = 0; i < n; ++i) pile.AddBottomCard(NewCard());
        return pile;
    }
    // A room with a level of n cards, seeded, with its streaks.
    std::shared_ptr<BattleRoom> Room(int n, std::vector<int> streakGroup = {0, 0, 0}) {
        auto room = std::make_shared<BattleRoom>(0, nullptr);
        room->LevelData = gametest::FlatLevel(n);
        room->LevelData->streakGroup = std::move(streakGroup);
        room->InitSeed(5);
        room->RoomStreakData = std::make_unique<RoomStreakData>(*room);
        return room;
    }
};

TEST_F(RoomData, InsertionIndexStaysNearTheTop) {
    struct Case {
        int n, lo, hi;
    };
    for (Case c : {Case{0, 0, 0}, {1, 1, 1}, {2, 1, 1}, {3, 2, 2}, {6, 3, 4}, {90, 70, 70}}) {
        for (bool high : {false, true}) {
            // Replaces chance with the lowest or highest draw. The upper bound is exclusive, hence
            // hi - 1, and an empty range falls back to lo.
            QoroGame::GameEnv::hooks().randomRange = [high](int lo, int hi) {
                return high && hi > lo ? hi - 1 : lo;
            };
            RoomBottomData pile = Pile(c.n);
            int index = pile.GetInsertBottomIndex();
            EXPECT_GE(index, c.lo) << c.n;
            EXPECT_LE(index, c.hi) << c.n;
        }
    }
}

TEST_F(RoomData, ThePileKeepsIndexEqualToPosition) {
    RoomBottomData pile = Pile(5);
    BaseCard* middle = pile.BottomList[2];
    // Removing position 2 of 5 moves the two cards above it down, and the insertion may move cards
    // up again. Both must renumber what they move.
    pile.RemoveBottom(middle);
    BaseCard* inserted = NewCard();
    pile.AddRandomInsertBottomCard(inserted);
    for (size_t i = 0; i < pile.BottomList.size(); ++i)
        EXPECT_EQ(pile.BottomList[i]->PileData()->PileIndex, static_cast<int>(i));
    EXPECT_THROW(pile.RemoveBottom(middle), std::logic_error);  // already gone
    EXPECT_EQ(pile.GetLast(), pile.BottomList.back());
    pile.RemoveLast();
    EXPECT_EQ(pile.BottomList.size(), 4u);
}

TEST_F(RoomData, CardsLeftAtAWinPayDoubleWhenSpecial) {
    RoomBottomData pile = Pile(1);
    cards.push_back(std::make_unique<SuperCard>(PileData::CreateBottomPileData(0)));
    pile.AddBottomCard(cards.back().get());
    // The number card pays 10. The special card, second in the pile, pays 10 + 5 doubled, which is
    // 30, so the total is 40.
    EXPECT_EQ(pile.GetRecoveryCardRewardCoin({10, 5}), 40);
    EXPECT_EQ(pile.GetRecoveryCardRewardScore(), 100 + 2 * 130);
    EXPECT_EQ(RoomBottomData().GetRecoveryCardRewardCoin({10, 5}), 0);
}

TEST_F(RoomData, ScoreNeverGoesBelowZero) {
    RoomResultData result;
    EXPECT_EQ(result.StarScore, (Vector3Int{10000, 10000, 10000}));
    EXPECT_EQ(result.AddStarScore(120), 120);
    EXPECT_TRUE(log.Has("add Score 120 curscore 120"));
    // Taking 500 from 120 stops at 0, and the call returns the new total.
    EXPECT_EQ(result.ReduceStarScore(500), 0);
}

TEST_F(RoomData, StarThresholdsSimulateAPerfectRun) {
    gametest::RecordingGameApi api;
    IGameApi::Bind(&api);
    StreakData::Init();  // coin streak bonus = the first four cards' 580

    auto room = Room(10);
    room->RoomResultData->CalcStarScore(*room);
    // 6 hits: one coin streak after 4 (580 + 580), then 100 + 130.
    EXPECT_TRUE(log.Has("hit score 810 task score 580"));
    // The top threshold is the whole simulated score, 810 + 580 = 1390. The others are 45% and 75%
    // of it, 625.5 and 1042.5, both rounded up.
    EXPECT_EQ(room->RoomResultData->StarScore, (Vector3Int{626, 1043, 1390}));

    // ceil(0.6 x 25) in single precision is 16: four full streaks.
    auto big = Room(25, std::vector<int>(21, 0));
    big->RoomResultData->CalcStarScore(*big);
    EXPECT_TRUE(log.Has("hit score 2320 task score 2320"));
    // Four streaks give 4 x 580 for the hits and the same again as bonus. With 15 hits, as exact
    // arithmetic would give, the sum would be only 2130 + 1740 = 3870.
    EXPECT_EQ(big->RoomResultData->StarScore.z, 4640);
}

TEST_F(RoomData, AGuideLevelClosingStreaksFixesItsThresholds) {
    auto room = std::make_shared<BattleRoom>(0, nullptr);
    room->LevelData = gametest::FlatLevel(10);
    room->LevelData->GuideData = std::make_shared<GuideData>();
    room->LevelData->GuideData->CloseStreak = true;
    room->LevelData->GuideData->StarScore = {1, 2, 3};
    // With streaks closed, the guide's own thresholds are taken unchanged and no simulated score
    // replaces them.
    room->RoomResultData->CalcStarScore(*room);
    EXPECT_EQ(room->RoomResultData->StarScore, (Vector3Int{1, 2, 3}));
}

}  // namespace
