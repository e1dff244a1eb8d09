/*
 * Tests the streak bookkeeping on its own, with cards fed straight to RoomStreakData and no table
 * being played. Room() assembles just the parts that streaks use, and OnCardEliminate then moves
 * the current streak on until it completes and hands out its reward. Undo walks the same steps
 * backwards and reports what kind of step it reversed and which reward cards it took back.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "game/deck/CardGroup.h"
#include "game/streak/RoomStreakData.h"

namespace {

using namespace QoroGame;

// These are colour classes and not card colours: a streak only tells red from black.
constexpr int kRed = 1, kBlack = 2;

class StreakDataTest : public gametest::GameTest {
protected:
    // The order matters: RoomStreakData fills its type list while it is being constructed, so the
    // level with its streakGroup and the seeded generators must be in place by then.
    std::shared_ptr<BattleRoom> Room(std::vector<int> streakGroup) {
        auto room = std::make_shared<BattleRoom>(0, nullptr);
        room->LevelData = gametest::FlatLevel(10);
        room->LevelData->streakGroup = std::move(streakGroup);
        room->InitSeed(8);
        room->CardGroup = std::make_unique<CardGroup>(*room);
        room->RoomBottomData = std::make_unique<RoomBottomData>();
        room->RoomStreakData = std::make_unique<RoomStreakData>(*room);
        return room;
    }
    // Feeds cards until the current streak completes.
    static void Complete(RoomStreakData& s, int color) {
        // OnCardEliminate returns true for the card that completes the streak, which ends the
        // loop.
        while (!s.OnCardEliminate(color)) {
        }
    }
};

TEST_F(StreakDataTest, ShortTypeListsAreFilledFromTheStreakGenerator) {
    auto room = Room({1});
    const auto& types = room->RoomStreakData->StreakTypeList;
    ASSERT_EQ(types.size(), 21u);
    EXPECT_EQ(types[0], 1);
    Pcg::Random replay(8);
    // One entry is given and 20 are drawn. A second generator with the same seed repeats the draws
    // in order, so an extra or missing draw in the room would show up in the comparison after the
    // loop.
    for (size_t i = 1; i < types.size(); ++i)
        EXPECT_EQ(types[i], RoomStreakData::RandomBonusType(replay)) << i;
    EXPECT_EQ(room->StreakRandom->Next(0, 1000), replay.Next(0, 1000));  // 20 draws, no more
}

TEST_F(StreakDataTest, LongListsAreKeptAndStreaksWrapAtTwenty) {
    std::vector<int> types(25, 0);
    types[0] = 2;
    types[20] = 1;
    auto room = Room(types);
    RoomStreakData& s = *room->RoomStreakData;
    EXPECT_EQ(s.StreakTypeList, types);
    // After 19 completions the current streak is the twentieth, and the type it announces next is
    // entry 0, a 2, where entry 20 would give 1.
    for (int i = 0; i < 19; ++i) Complete(s, kRed);
    EXPECT_EQ(s.CurrentData->NextBonusType, 2);  // streak 20 takes entry 0, not entry 20
    Complete(s, kRed);
    EXPECT_EQ(s.CurrentData->BonusType, 2);
}

TEST_F(StreakDataTest, SameColourDoublesTheReward) {
    auto room = Room({0, 0, 0});
    RoomStreakData& s = *room->RoomStreakData;
    // Completing a streak moves CurrentData on to the next one, so the pointer is kept in order to
    // read the reward afterwards.
    StreakData* first = s.CurrentData;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.OnCardEliminate(kRed));
    EXPECT_TRUE(s.OnCardEliminate(kRed));
    EXPECT_EQ(first->AddCoins, 200);
    StreakData* second = s.CurrentData;
    for (int c : {kRed, kRed, kBlack}) s.OnCardEliminate(c);
    EXPECT_TRUE(s.OnCardEliminate(kRed));
    EXPECT_EQ(second->AddCoins, 100);
}

TEST_F(StreakDataTest, UndoneRewardCardsAreReused) {
    auto room = Room({1, 0, 0});
    RoomStreakData& s = *room->RoomStreakData;
    // Type 1 needs five cards. The black one makes the streak mixed, so a single reward card is
    // made instead of two.
    for (int c : {kRed, kBlack, kRed, kRed}) s.OnCardEliminate(c);
    ASSERT_TRUE(s.OnCardEliminate(kRed));
    std::optional<std::vector<int>> taken;
    EXPECT_EQ(s.Undo(taken), StreakOperation::NewStreak);
    // Undo makes the completed streak current again with four of its five cards, so done is the
    // object that the next card completes a second time.
    StreakData* done = s.CurrentData;
    ASSERT_TRUE(taken);
    ASSERT_EQ(taken->size(), 1u);
    int uid = taken->front();
    EXPECT_TRUE(room->RoomBottomData->BottomList.empty());
    EXPECT_EQ(s.UnusedCards.size(), 1u);
    EXPECT_EQ(done->CurrentNum, 4);
    size_t cards = room->AllCardsDic.size();

    ASSERT_TRUE(s.OnCardEliminate(kBlack));
    ASSERT_TRUE(done->BonusCardUids);
    EXPECT_EQ(done->BonusCardUids->front(), uid);
    EXPECT_EQ(room->AllCardsDic.size(), cards);  // no new card made
    EXPECT_EQ(room->RoomBottomData->BottomList.size(), 1u);
    EXPECT_TRUE(s.UnusedCards.empty());
    auto rewards = done->GetBonusCards();
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->front()->uid, uid);
}

TEST_F(StreakDataTest, SuperCardRewardsAreNotKeptForReuse) {
    auto room = Room({2, 0, 0});
    RoomStreakData& s = *room->RoomStreakData;
    Complete(s, kRed);
    EXPECT_EQ(room->RoomBottomData->BottomList.size(), 2u);  // doubled
    EXPECT_TRUE(room->RoomBottomData->BottomList[0]->IsSuperCard());
    std::optional<std::vector<int>> taken;
    s.Undo(taken);
    EXPECT_TRUE(room->RoomBottomData->BottomList.empty());
    EXPECT_TRUE(s.UnusedCards.empty());
}

TEST_F(StreakDataTest, ABreakIsUndoneFromItsSnapshot) {
    auto room = Room({0, 0, 0});
    RoomStreakData& s = *room->RoomStreakData;
    auto fresh = s.CurrentData->GetLuaStreakData();
    EXPECT_EQ(fresh->CurrentNum, 0);
    // Progress is left unset, not an empty list, while the streak has no cards.
    EXPECT_FALSE(fresh->Progress);
    EXPECT_EQ(fresh->TargetNum, 4);

    s.OnCardEliminate(kRed);
    s.OnCardEliminate(kBlack);
    s.BreakStreakData();
    EXPECT_EQ(s.CurrentData->CurrentNum, 0);
    std::optional<std::vector<int>> taken;
    EXPECT_EQ(s.Undo(taken), StreakOperation::BreakStreak);
    auto lua = s.CurrentData->GetLuaStreakData();
    EXPECT_EQ(lua->CurrentNum, 2);
    EXPECT_EQ(lua->Progress, (std::vector<int>{kRed, kBlack}));
    EXPECT_EQ(s.Undo(taken), StreakOperation::IncreaseProgress);
    EXPECT_EQ(s.CurrentData->CurrentNum, 1);
    s.Undo(taken);
    // The two cards and the break have been undone by now, and one more undo throws because no
    // step is left.
    EXPECT_THROW(s.Undo(taken), std::logic_error);
}

TEST_F(StreakDataTest, RewardScoresComeFromTheScriptFractions) {
    gametest::RecordingGameApi api;
    api.floats = {{2, 0.5f}, {3, 0.25f}, {4, 0.1f}};
    IGameApi::Bind(&api);
    EXPECT_EQ(StreakData::GetAddScore(0), 0);  // not read yet
    StreakData::Init();
    // First four cards 580, fifth 220, sixth 250.
    EXPECT_EQ(StreakData::GetAddScore(0), 290);
    EXPECT_EQ(StreakData::GetAddScore(1), 200);
    EXPECT_EQ(StreakData::GetAddScore(2), 105);
}

}  // namespace
