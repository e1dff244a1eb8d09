/*
 * Follows streaks through real moves, from the click or draw to the records the client gets and
 * the coins, score and draw pile in the room. Start deals a fixed table on which the ace to the
 * six can be clicked in order, so a test only chooses the reward type and the colours. Completing,
 * breaking and undoing a streak are then checked both in the response rows and in the room state.
 */
#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "game/data/GameUtil.h"

namespace {

using namespace QoroGame;
using gametest::Code;
using gametest::FaceCard;
using gametest::Row;
using Rows = std::vector<Row>;

class StreakPlay : public gametest::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StreakData::Init();  // reward scores 580, 800 and 1050 for targets 4, 5 and 6
    }
    // Six free cards ace to six in the given colours (uids 2 to 7) and a
    // queen that stays (8); the draw pile holds a ten (9) under the king of
    // spades (10) that starts the foundation.
    void Start(int streakType, std::vector<int> colors) {
        std::vector<CardData> cards;
        for (int i = 0; i < 6; ++i)
            cards.push_back(FaceCard(i, -500.0f + 150.0f * static_cast<float>(i), i + 1,
                                     colors.at(static_cast<size_t>(i))));
        cards.push_back(FaceCard(6, 500, 12, 2));
        // The last code starts the foundation. A king is 0 and the ace is 1, so card 0 is playable
        // at once and each later card follows the one before it.
        auto level = gametest::Level(std::move(cards), {Code(10, 0), Code(0, 0)});
        // The first entry is the type under test; the zeros after it explain the "next 0" in the
        // expected rows.
        level->streakGroup = {streakType, 0, 0};
        Deal(std::move(level));
    }
    // The streak record below the main operation of the last response.
    Row StreakRow() const {
        // Matches the start of the record name, so updates, rewards and breaks are all found. An
        // empty row comes back when the move reported no streak.
        for (const Row& row : gametest::Rows(*api.responses.back()))
            if (row.depth == 1 && row.record.rfind("LevelStreak", 0) == 0) return row;
        return {};
    }
};

TEST_F(StreakPlay, ACompletedStreakPaysItsRewardAndItsUndoTakesBackAllButTheCoins) {
    struct Case {
        const char* name;
        int type;
        std::vector<int> colors;
        std::string reward, undo;
        int rewardCoins;
        size_t pileCards;
    };
    const Case cases[] = {
        {"coins, one colour: double",
         0,
         {1, 3, 1, 3, 0, 0},
         "color 1 double score 580 coins 200 cards - next 0",
         "score 580 cards - num 3",
         200,
         1},
        {"coins, mixed",
         0,
         {1, 0, 1, 0, 0, 0},
         "color 2 score 580 coins 100 cards - next 0",
         "score 580 cards - num 3",
         100,
         1},
        {"draw-pile cards, one colour: two",
         1,
         {0, 2, 0, 2, 0, 1},
         "color 2 double score 800 coins 0 cards [12 11] next 0",
         "score 800 cards [11 12] num 4",
         0,
         3},
        {"a super card",
         2,
         {1, 0, 1, 0, 1, 2},
         "color 2 score 1050 coins 0 cards [11] next 0",
         "score 1050 cards [11] num 5",
         0,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected rows contain fixed uids such as 11 and 12, so numbering has to restart for
        // every case.
        BaseCard::ResetCardUid();
        Start(c.type, c.colors);
        int target = StreakData::StreakBonusTargetNums.at(static_cast<size_t>(c.type));
        // Stops one card short of the target, so that the click after the loop is the one that
        // completes the streak.
        for (int i = 0; i + 1 < target; ++i) {
            ASSERT_TRUE(Send(RequestType::ClickCard, i));
            EXPECT_EQ(StreakRow().fields,
                      "slot " + std::to_string(i + 1) + " color " +
                          std::to_string(GameUtil::GetStreakColorType(c.colors[static_cast<size_t>(i)])));
        }
        int coins = room->RoomResultData->GameWon, score = room->RoomResultData->Score();
        ASSERT_TRUE(Send(RequestType::ClickCard, target - 1));
        EXPECT_EQ(StreakRow(), (Row{1, "LevelStreak RewardStreakBonus", c.reward}));
        // The completing card is also number target in its run. For the first case it earns 1 + 2
        // * 4 = 9 coins, and the doubled reward adds 200.
        int cardCoins = 1 + 2 * target;
        EXPECT_EQ(room->RoomResultData->GameWon, coins + cardCoins + c.rewardCoins);
        EXPECT_EQ(room->RoomBottomData->BottomList.size(), c.pileCards);
        if (c.type == 2) {
            EXPECT_EQ(room->RoomBottomData->BottomList.back()->CardType(), CardType::Super);
        }

        // The completing move adds the card's own score and the reward score together, but undo
        // reports them in separate rows. Subtracting the reward leaves the card's share: for a
        // target of 4, 770 - 580 = 190.
        int cardScore = room->RoomResultData->Score() - score - StreakData::GetAddScore(c.type);
        Rows undo = Play(RequestType::Undo);
        EXPECT_EQ(undo, (Rows{{0, "GameOp UndoLast", ""},
                              {1, "LevelStreak UndoRewardStreakData", c.undo},
                              {1, "GameOp UndoEliminate",
                               "uid " + std::to_string(Uid(target - 1)) + " pile " +
                                   std::to_string(target - 1) + " score " + std::to_string(cardScore)},
                              {0, "GameOp SyncOption", "count " + std::to_string(target - 1)}}));
        EXPECT_EQ(room->RoomResultData->Score(), score);
        // The coins stay where they were after the completing move, while the score above is back
        // to its earlier value.
        EXPECT_EQ(room->RoomResultData->GameWon, coins + cardCoins + c.rewardCoins);
        // Only the ten is left in the draw pile, so the reward cards are gone from it.
        EXPECT_EQ(BottomUids(), (std::vector<int>{9}));
        EXPECT_EQ(room->RoomStreakData->CurrentData->CurrentNum, target - 1);
    }
}

TEST_F(StreakPlay, ADrawBreaksTheStreakAndItsUndoRestoresIt) {
    Start(0, {1, 0, 1, 0, 1, 0});
    ASSERT_TRUE(Send(RequestType::ClickCard, 0));
    ASSERT_TRUE(Send(RequestType::ClickCard, 1));
    EXPECT_EQ(Play(RequestType::SupplyCard), (Rows{{0, "GameOp SupplyCard", "uid 9 pile 3 face 10/0"},
                                                   {1, "LevelStreak BreakStreak", ""},
                                                   {0, "GameOp SyncOption", "count 3"}}));
    EXPECT_EQ(room->RoomStreakData->CurrentData->CurrentNum, 0);
    // The streak is restored with its two cards before the ten goes back to the draw pile, and the
    // option count falls from 3 to 2.
    EXPECT_EQ(Play(RequestType::Undo), (Rows{{0, "GameOp UndoLast", ""},
                                             {1, "LevelStreak UndoBreakStreakData", "num 2"},
                                             {1, "GameOp UndoSupply", "uid 9 pile 0"},
                                             {0, "GameOp SyncOption", "count 2"}}));
    // The two is on top of the foundation again, so the three is playable, and it takes slot 3
    // instead of starting a new streak at slot 1.
    ASSERT_TRUE(Send(RequestType::ClickCard, 2));
    EXPECT_EQ(StreakRow().fields, "slot 3 color 1");
}

TEST_F(StreakPlay, ClosedStreaksReportNothing) {
    std::vector<CardData> cards{FaceCard(0, -300, 1, 1)};
    auto level = gametest::Level(std::move(cards), {Code(0, 0)});
    level->GuideData->CloseStreak = true;
    Deal(std::move(level));
    // The card still earns its coins and score; only the LevelStreak row that would normally
    // follow the first one is absent.
    EXPECT_EQ(Play(RequestType::ClickCard, 0),
              (Rows{{0, "GameOp EliminateTableCard", "uid 2 pile 1 coin 3 score 100 hit 1"},
                    {0, "GameOp SyncOption", "count 1"},
                    {0, "GameOp GameFinished", "win star 3 coins 3 pass 10 bottom 10+5 runs 0/0/0"}}));
}

}  // namespace
