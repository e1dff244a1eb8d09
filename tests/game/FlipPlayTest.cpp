/*
 * Plays whole moves on small levels and checks what happens when a played card frees the cards
 * under it: number cards turn up, bonus cards add to the draw pile, super cards fly off the table.
 * The rows returned by Play are compared with the expected ones, in order, and then the room's own
 * state, first after the move and again after its undo. Table cards get their uids in id order
 * from 2, so the uid in a row is the card's id plus 2.
 */
#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "game/cards/BonusCard.h"

namespace {

using namespace QoroGame;
using gametest::Code;
using gametest::FaceCard;
using gametest::Row;
using Rows = std::vector<Row>;

class FlipPlay : public gametest::PlayTest {};

TEST_F(FlipPlay, AFreedBonusCardReleasesTheSameCardsEveryTime) {
    // The 6 of hearts (uid 2) covers a bonus card (3) of two cards, which covers the 8 of spades (4).
    auto level = gametest::Level(
        {FaceCard(0, -300, 6, 1, {}, {1}), FaceCard(1, -250, -1, -1, {0}, {2}), FaceCard(2, -200, 8, 0, {1})},
        {Code(5, 2)});
    level->cardArr[1].cardType = CardType::Bonus;
    level->cardArr[1].bonusNum = 2;
    Deal(std::move(level));

    // The bonus card is the only cover of uid 4 and leaves the table when it opens, so a single
    // click works through two layers and the flip of uid 4 comes after the bonus.
    Rows click{{0, "GameOp EliminateTableCard", "uid 2 pile 1 coin 3 score 100 hit 1"},
               {1, "LevelStreak UpdateStreakData", "slot 1 color 1"},
               {1, "CardOp FlipBonusCard", "uid 3 cards [6 7]"},
               {2, "CardOp FlipCard", "uid 4 up"},
               {0, "GameOp SyncOption", "count 1"}};
    EXPECT_EQ(Play(RequestType::ClickCard, 0), click);
    EXPECT_EQ(BottomUids(), (std::vector<int>{6, 7}));
    EXPECT_EQ(Table(1)->PileData()->PileType, CardPileType::OutScreen);
    EXPECT_EQ(room->RoomTableData->InTableList, (std::vector<int>{4}));

    EXPECT_EQ(Play(RequestType::Undo), (Rows{{0, "GameOp UndoLast", ""},
                                             {1, "CardOp UndoFlipBonusCard", "uid 3 cards [6 7]"},
                                             {2, "CardOp FlipCard", "uid 4 down"},
                                             {1, "LevelStreak UpdateStreakData", "slot 1 color 0"},
                                             {1, "GameOp UndoEliminate", "uid 2 pile 0 score 100"},
                                             {0, "GameOp SyncOption", "count 0"}}));
    EXPECT_TRUE(BottomUids().empty());
    EXPECT_EQ(Table(1)->PileData()->PileType, CardPileType::Table);
    // The cover has to come back along with the card, or the second click below would have nothing
    // to free.
    EXPECT_EQ(Table(1)->PileData()->CurFather(), (std::vector<int>{0}));
    EXPECT_FALSE(Table(2)->IsPositive());

    // Counted after the undo, when 6 and 7 have left the draw pile but are still in AllCardsDic.
    // The second click hands out the same two, so neither the size nor the uids change.
    size_t cards = room->AllCardsDic.size();
    EXPECT_EQ(Play(RequestType::ClickCard, 0), click);
    EXPECT_EQ(room->AllCardsDic.size(), cards);
}

TEST_F(FlipPlay, FreedSuperCardsFlyToTheFoundationThenToTheSuperPile) {
    // The 6 of hearts (uid 2) covers three super cards (3, 4, 5); a queen (6) stays.
    auto level = gametest::Level(
        {FaceCard(0, -300, 6, 1, {}, {1, 2, 3}), FaceCard(1, -250, -1, -1, {0}),
         FaceCard(2, -200, -1, -1, {0}), FaceCard(3, -150, -1, -1, {0}), FaceCard(4, 300, 12, 2)},
        {Code(5, 2)});
    for (int i : {1, 2, 3}) level->cardArr[static_cast<size_t>(i)].cardType = CardType::Super;
    Deal(std::move(level));

    // All three are freed at once and handled in id order. The first lands on the 6 and becomes
    // the current card; the other two go to the super pile, which is pile type 4.
    EXPECT_EQ(Play(RequestType::ClickCard, 0),
              (Rows{{0, "GameOp EliminateTableCard", "uid 2 pile 1 coin 3 score 100 hit 1"},
                    {1, "LevelStreak UpdateStreakData", "slot 1 color 1"},
                    {1, "CardOp FlipSuperCard", "uid 3 to 3.2"},
                    {1, "CardOp FlipSuperCard", "uid 4 to 4.1"},
                    {1, "CardOp FlipSuperCard", "uid 5 to 4.2"},
                    {0, "GameOp SyncOption", "count 1"}}));
    EXPECT_EQ(room->CurrentCard(), Table(1));
    EXPECT_EQ(room->RoomTableData->InTableList, (std::vector<int>{6}));

    // The super cards return before the 6 that freed them. The index in these rows is the table
    // id, so uid 3 goes back to index 1.
    EXPECT_EQ(Play(RequestType::Undo), (Rows{{0, "GameOp UndoLast", ""},
                                             {1, "CardOp UndoFlipSuperCard", "uid 3 index 1"},
                                             {1, "CardOp UndoFlipSuperCard", "uid 4 index 2"},
                                             {1, "CardOp UndoFlipSuperCard", "uid 5 index 3"},
                                             {1, "LevelStreak UpdateStreakData", "slot 1 color 0"},
                                             {1, "GameOp UndoEliminate", "uid 2 pile 0 score 100"},
                                             {0, "GameOp SyncOption", "count 0"}}));
    EXPECT_EQ(room->RoomCoreCardStack->size(), 1u);
    EXPECT_EQ(room->RoomTableData->InTableList.size(), 5u);
}

TEST_F(FlipPlay, ACardCoveredTwiceTurnsWithTheSecondAndOnlyItsOwnMoveTurnsItBack) {
    // The 6 of hearts (uid 2) and the 7 of spades (3) both cover the 8 of clubs (4).
    Deal(gametest::Level(
        {FaceCard(0, -300, 6, 1, {}, {2}), FaceCard(1, -100, 7, 0, {}, {2}), FaceCard(2, -200, 8, 2, {0, 1})},
        {Code(5, 2)}));
    // The three rows are the elimination, the streak and the sync. The 7 still covers uid 4, so
    // losing one of two parents turns nothing.
    EXPECT_EQ(Play(RequestType::ClickCard, 0).size(), 3u);  // no flip
    EXPECT_EQ(Play(RequestType::ClickCard, 1)[2], (Row{1, "CardOp FlipCard", "uid 4 up"}));
    // The flip belongs to the second move, so the first undo turns uid 4 down again. The next undo
    // puts back the other cover and has no flip row, as the card is face down by then.
    EXPECT_EQ(Play(RequestType::Undo)[1], (Row{1, "CardOp FlipCard", "uid 4 down"}));
    EXPECT_EQ(Play(RequestType::Undo), (Rows{{0, "GameOp UndoLast", ""},
                                             {1, "LevelStreak UpdateStreakData", "slot 1 color 0"},
                                             {1, "GameOp UndoEliminate", "uid 2 pile 0 score 100"},
                                             {0, "GameOp SyncOption", "count 0"}}));
    EXPECT_EQ(Table(2)->PileData()->ParentCount(), 2);
    EXPECT_FALSE(Table(2)->IsPositive());
}

}  // namespace
