/*
 * Plays small levels with locks through whole requests and checks the responses row by row. Play
 * sends a request and gives back the rows of its answer, while Send tells whether it succeeded.
 * ClickCard takes a card's place in the level, but rows and locks go by uid: place 0 is uid 2. The
 * steps of a test build on one another, so leaving one out changes the hits and scores that
 * follow.
 */
#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "game/skill/AddWindmillCard.h"

namespace {

using namespace QoroGame;
using gametest::Code;
using gametest::FaceCard;
using gametest::Row;
using Rows = std::vector<Row>;

// 52 plus a rank is the pattern for that rank in any suit: 59 is any seven, 60 any eight.
constexpr int kAnySeven = 52 + 7, kAnyEight = 52 + 8;

// Lock 1 (x 100 to 600) opens for any seven; lock 2 (x 350 to 600) lies
// inside it and opens for any eight once lock 1 is open. Table: 6 of hearts
// (uid 2) and 7 of spades (3) outside, 8 of clubs (4) in lock 1, 9 of
// diamonds (5) in both. Draw pile: 3 of spades (6) under 5 of clubs (7).
std::unique_ptr<LevelData> LockedLevel() {
    auto level = gametest::Level(
        {FaceCard(0, -300, 6, 1), FaceCard(1, -150, 7, 0), FaceCard(2, 200, 8, 2), FaceCard(3, 450, 9, 3)},
        {Code(3, 0), Code(5, 2)});
    // The place in the list gives the lock uids 1 and 2. The second range lies wholly within the
    // first, which makes lock 1 the parent that has to open before lock 2 can.
    level->lockList = {{{250, 0}, {100, 600}, {kAnySeven}}, {{400, 0}, {350, 600}, {kAnyEight}}};
    return level;
}

class LockPlay : public gametest::PlayTest {
protected:
    TableLock& Lock(int uid) { return *room->RoomTableData->GetLock(uid); }
};

TEST_F(LockPlay, ConditionsOpenLocksInTurnAndUndoShutsThemAgain) {
    Deal(LockedLevel());
    EXPECT_EQ(Lock(2).ParentLock, (std::vector<int>{1}));
    EXPECT_FALSE(Send(RequestType::ClickCard, 2));  // inside a shut lock
    ASSERT_TRUE(Send(RequestType::ClickCard, 0));

    // In the expected row, lock 1.0 means lock 1 and its condition 0, met here by the seven of
    // spades. Opening it also removes lock 1 from the parents of lock 2.
    EXPECT_EQ(Play(RequestType::ClickCard, 1),
              (Rows{{0, "GameOp EliminateTableCard", "uid 3 pile 2 coin 5 score 130 hit 2 lock 1.0"},
                    {1, "LevelStreak UpdateStreakData", "slot 2 color 2"},
                    {0, "GameOp SyncOption", "count 2"}}));
    EXPECT_TRUE(Lock(1).IsUnlocked());
    EXPECT_TRUE(Lock(2).ParentLock.empty());

    // Undo has to give back both halves of the change: the condition of lock 1 and its place as
    // parent of lock 2.
    EXPECT_EQ(Play(RequestType::Undo), (Rows{{0, "GameOp UndoLast", ""},
                                             {1, "LevelStreak UpdateStreakData", "slot 2 color 0"},
                                             {1, "GameOp UndoEliminate", "uid 3 pile 1 score 130 lock 1.0"},
                                             {0, "GameOp SyncOption", "count 1"}}));
    EXPECT_EQ(Lock(1).Conditions, (std::vector<TableLockCondition>{{0, kAnySeven}}));
    EXPECT_EQ(Lock(2).ParentLock, (std::vector<int>{1}));
    EXPECT_FALSE(Send(RequestType::ClickCard, 2));

    ASSERT_TRUE(Send(RequestType::ClickCard, 1));
    // The eight lies in lock 1 but not in lock 2, so it is free now, and taking it frees the nine.
    EXPECT_EQ(Play(RequestType::ClickCard, 2)[0],
              (Row{0, "GameOp EliminateTableCard", "uid 4 pile 3 coin 7 score 160 hit 3 lock 2.0"}));
    EXPECT_TRUE(Lock(2).IsUnlocked());
    ASSERT_TRUE(Send(RequestType::ClickCard, 3));
    EXPECT_EQ(room->State, GameState::Over);
}

TEST_F(LockPlay, TheWindmillTakesEveryFreeCardAndOpensTheOuterLock) {
    Deal(LockedLevel(), {AddWindmillCard::SkillId});
    // The windmill went into the middle of the pile and is now on top.
    EXPECT_EQ(api.responses[2]->MainOp()->EventType, static_cast<int>(GameEventType::DealBottom));
    EXPECT_EQ(gametest::Rows(*api.responses[2]), (Rows{{0, "GameOp DealBottom", "cards [6 7] windmill 8"}}));
    // Uid 7 is already the current card, so the pile left is uid 6 with the windmill, uid 8, above
    // it.
    EXPECT_EQ(BottomUids(), (std::vector<int>{6, 8}));

    // Both free cards go in one move but count as two hits: 230 is 100 for the first and 130 for
    // the second, the score a second hit also has in the test above. The seven among them opens
    // lock 1.
    EXPECT_EQ(Play(RequestType::ActiveWindmill),
              (Rows{{0, "GameOp ActiveWindmill",
                     "uid 8 pile 1 taken [2 3] coins [3 5] score 230 locks [1] streaks 2"},
                    {0, "GameOp SyncOption", "count 1"}}));
    auto used = last->MainOpAs<QoroActiveWindmillCardRes>();
    EXPECT_EQ(gametest::Fields(*used->StreakResList->at(0)), "slot 1 color 1");
    EXPECT_EQ(gametest::Fields(*used->StreakResList->at(1)), "slot 2 color 2");
    EXPECT_TRUE(Lock(1).IsUnlocked());
    EXPECT_TRUE(Lock(2).ParentLock.empty());
    EXPECT_FALSE(Lock(2).IsUnlocked());  // losing its parent does not open it
    EXPECT_EQ(room->CurrentCard()->Uid(), 7);
    EXPECT_EQ(room->RoomTableData->InTableList, (std::vector<int>{4, 5}));

    EXPECT_EQ(Play(RequestType::Undo),
              (Rows{{0, "GameOp UndoLast", ""},
                    {1, "GameOp UndoActiveWindmill", "uid 8 taken [2 3] score 230 locks [1] streaks 2"},
                    {0, "GameOp SyncOption", "count 0"}}));
    auto undone = last->MainOp()->FirstChild<QoroUndoActiveWindmillCardRes>();
    EXPECT_EQ(gametest::Fields(*undone->UndoStreakResList->at(0)), "slot 2 color 0");
    EXPECT_EQ(Lock(1).Conditions, (std::vector<TableLockCondition>{{0, kAnySeven}}));
    EXPECT_EQ(Lock(2).ParentLock, (std::vector<int>{1}));
    EXPECT_EQ(BottomUids(), (std::vector<int>{6, 8}));
    EXPECT_EQ(room->RoomTableData->InTableList.size(), 4u);
    EXPECT_EQ(room->RoomResultData->Score(), 0);
    EXPECT_EQ(room->RoomResultData->HitScoreTool.HitCount, 0);
    // Undo takes back the score and the hits, but the 3 + 5 = 8 coins stay won.
    EXPECT_EQ(room->RoomResultData->GameWon, 8);

    ASSERT_TRUE(Send(RequestType::ActiveWindmill));
    EXPECT_FALSE(Send(RequestType::ActiveWindmill));  // a number card on top now
    EXPECT_EQ(last->ResultCode(), static_cast<int>(QoroResResultCode::Error));
    EXPECT_EQ(BottomUids(), (std::vector<int>{6}));
}

TEST_F(LockPlay, NothingToBuyAgainstWhileEveryCardIsLocked) {
    auto level = gametest::Level({FaceCard(0, 200, 8, 2)}, {Code(5, 2)});
    level->lockList = {{{250, 0}, {100, 600}, {kAnySeven}}};
    Deal(std::move(level));
    EXPECT_FALSE(Send(RequestType::BuyBottomCards));
    EXPECT_TRUE(log.Has("Request 35 not success with err code NotEnoughTopCards"));
    // The level's one draw card is the current card by now, so an empty pile shows that the
    // refused purchase added nothing.
    EXPECT_TRUE(room->RoomBottomData->BottomList.empty());
}

}  // namespace
