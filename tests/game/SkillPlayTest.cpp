/*
 * Plays whole deals with skills switched on and compares the response records, the room state and
 * the log with exact expectations. A test builds a small level, deals it with a list of skill ids,
 * then sends clicks, draws or undos and reads the last response as rows of depth, record and
 * fields. Table cards are numbered from uid 2 in level order and the draw pile follows, its last
 * code being the card that starts the foundation. Expected uids therefore depend on the number and
 * order of cards in the level, and adding one shifts those after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlaySupport.h"
#include "game/cards/BombCard.h"
#include "game/skill/AddSuperCard.h"
#include "game/skill/AddWindmillCard.h"
#include "game/skill/RemoveBombCard.h"
#include "game/skill/RemoveChangeCard.h"
#include "game/skill/RemoveLock.h"
#include "game/skill/RemoveThreeCard.h"

namespace {

using namespace QoroGame;
using gametest::Code;
using gametest::FaceCard;
using gametest::Row;
using Rows = std::vector<Row>;

constexpr int kRemoveBombs = RemoveBombCard::SkillId, kRemoveChanges = RemoveChangeCard::SkillId,
              kRemoveLock = RemoveLock::SkillId, kRemoveThree = RemoveThreeCard::SkillId,
              kWindmill = AddWindmillCard::SkillId, kSuper = AddSuperCard::SkillId;

class SkillPlay : public gametest::PlayTest {
  protected:
    // The records of the last response, without their fields.
    std::vector<std::string> Records() const {
        // Keeps only depth and record name, for deals where the test is about which steps ran and
        // in what order. Tests that need the uids read them from the response and sort them first.
        std::vector<std::string> out;
        for (const Row& row : gametest::Rows(*last->Response))
            out.push_back(std::to_string(row.depth) + " " + row.record);
        return out;
    }
};

TEST_F(SkillPlay, TheThreeCardRemoverTakesFreeCardsPassByPass) {
    // A column: each card covers the next; only the top one is free at first.
    Deal(gametest::Level({FaceCard(0, -300, 6, 1, {}, {1}), FaceCard(1, -200, 9, 0, {0}, {2}),
                          FaceCard(2, -100, 11, 2, {1}, {3}), FaceCard(3, 0, 3, 3, {2})},
                         {Code(5, 2)}),
         {kRemoveThree});
    // The foundation card comes after the skill's records, so the skill has already changed the
    // table by the time the five is turned up.
    EXPECT_EQ(gametest::Rows(*last->Response), (Rows{{0, "GameOp DealOver", ""},
                                                     {1, "SkillOp PlayCutSkill", "uids [2 3 4]"},
                                                     {2, "CardOp FlipCard", "uid 3 up"},
                                                     {2, "CardOp FlipCard", "uid 4 up"},
                                                     {2, "CardOp FlipCard", "uid 5 up"},
                                                     {0, "GameOp SupplyCard", "uid 6 pile 0 face 5/2"}}));
    EXPECT_TRUE(log.Has("remove three card remove Normal uid 2 info 16"));
    // InTableList holds uids while Table() takes an index: uid 5 is the card at index 3.
    EXPECT_EQ(room->RoomTableData->InTableList, (std::vector<int>{5}));
    for (int i : {0, 1, 2}) EXPECT_EQ(Table(i)->PileData()->PileType, CardPileType::OutScreen) << i;
}

// Running short is not a failure of the deal: two cards are taken, a warning is logged, and the
// lock remover listed next still runs.
TEST_F(SkillPlay, TheThreeCardRemoverKeepsWhatItTookWhenItRunsOutOfCards) {
    // Two free number cards and a super card that no skill may take.
    auto level = gametest::Level({FaceCard(0, -300, 6, 1), FaceCard(1, 0, 9, 0), FaceCard(2, 300, 0, 0)},
                                 {Code(5, 2)});
    level->cardArr[2].cardType = CardType::Super;
    Deal(std::move(level), {kRemoveThree, kRemoveLock});
    EXPECT_EQ(Records(), (std::vector<std::string>{"0 GameOp DealOver", "1 SkillOp PlayCutSkill",
                                                   "1 SkillOp PlayRemoveLockSkill", "0 GameOp SupplyCard"}));
    auto removed = last->MainOp()->FirstChild<QoroPlayRemoveCardsSkillRes>()->Uids.value();
    // Both cards are free in the same pass, so the test makes no claim about which one is taken
    // first.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<int>{2, 3}));
    EXPECT_EQ(log.Count("remove three card found no free card after 2 removed", LogType::Warning), 1);
    EXPECT_EQ(room->State, GameState::InGame);

    // The super card is taken like any card but feeds no streak.
    EXPECT_EQ(Play(RequestType::ClickCard, 2),
              (Rows{{0, "GameOp EliminateTableCard", "uid 4 pile 1 coin 3 score 100 hit 1"},
                    {0, "GameOp SyncOption", "count 1"},
                    {0, "GameOp GameFinished", "win star 1 coins 3 pass 10 bottom 10+5 runs 0/0/0"}}));
    EXPECT_EQ(room->RoomStreakData->CurrentData->CurrentNum, 0);
}

TEST_F(SkillPlay, ADealThatClearsTheTableIsWon) {
    Deal(gametest::Level({FaceCard(0, -300, 6, 1), FaceCard(1, 0, 9, 0), FaceCard(2, 300, 12, 2)},
                         {Code(5, 2)}),
         {kRemoveThree});
    // The win is reported only after the foundation card has been supplied, although the table was
    // already empty when the skill finished.
    EXPECT_EQ(Records(), (std::vector<std::string>{"0 GameOp DealOver", "1 SkillOp PlayCutSkill",
                                                   "0 GameOp SupplyCard", "0 GameOp GameFinished"}));
    EXPECT_EQ(room->State, GameState::Over);
}

// With just two cards on the table the remover takes nothing and writes no record. It also stops
// the skills after it, which is why the lock is still there. Compare the three-card table above,
// where the remover falls short and the chain goes on.
TEST_F(SkillPlay, OnATwoCardTableTheRemoverEndsTheDealChain) {
    auto level = gametest::Level({FaceCard(0, -300, 6, 1), FaceCard(1, 200, 9, 0)}, {Code(5, 2)});
    level->lockList = {{{250, 0}, {100, 600}, {52}}};
    Deal(std::move(level), {kRemoveThree, kRemoveLock});
    EXPECT_EQ(Records(), (std::vector<std::string>{"0 GameOp DealOver", "0 GameOp SupplyCard"}));
    EXPECT_EQ(room->RoomTableData->LockList.size(), 1u);
}

TEST_F(SkillPlay, TheLockRemoverOpensTheWholeTable) {
    auto level = gametest::Level({FaceCard(0, -300, 6, 1), FaceCard(1, 200, 7, 0)}, {Code(5, 2)});
    level->lockList = {{{250, 0}, {100, 600}, {52}}};
    Deal(std::move(level), {kRemoveLock});
    EXPECT_EQ(gametest::Rows(*last->Response), (Rows{{0, "GameOp DealOver", ""},
                                                     {1, "SkillOp PlayRemoveLockSkill", ""},
                                                     {0, "GameOp SupplyCard", "uid 4 pile 0 face 5/2"}}));
    EXPECT_TRUE(room->RoomTableData->LockList.empty());
    // The order of the clicks matters: the 6 goes on the 5 of the foundation first, and only then
    // is the 7 a neighbour of the top card.
    ASSERT_TRUE(Send(RequestType::ClickCard, 0));
    EXPECT_TRUE(Send(RequestType::ClickCard, 1));
}

// Table: 6 of hearts (uid 2), 9 of spades (3), queen of clubs (4), all free.
// Slots 1 and 2 lie under the 6, slot 2 also under slot 1; slot 3 under the 9.
std::unique_ptr<LevelData> SuperSlotLevel(bool thirdQualifies) {
    auto level = gametest::Level({FaceCard(0, -300, 6, 1), FaceCard(1, 0, 9, 0), FaceCard(2, 300, 12, 2)},
                                 {Code(5, 2)});
    // Without thirdQualifies, slot 3 has no table card above or below it and does not count. That
    // leaves two usable slots, one fewer than the skill needs.
    level->SuperSkillCardArr = {
        {1, 0, {-300, 100}, 0, {0}, {}, {}, {}},
        {2, 1, {-250, 120}, 10, {0}, {}, {1}, {}},
        {3, 0, {0, 100}, 0, thirdQualifies ? std::vector<int>{1} : std::vector<int>{}, {}, {}, {}}};
    level->lockList = {{{250, 0}, {100, 600}, {52}}};
    return level;
}

TEST_F(SkillPlay, TheSuperCardSkillFillsThreeSlotsThatFlyOnceUncovered) {
    Deal(SuperSlotLevel(true), {kSuper, kRemoveLock});
    // The lock remover is recorded before the super skill although it is listed after it, so the
    // rows do not follow the order of the ids passed to Deal.
    EXPECT_EQ(gametest::Rows(*last->Response), (Rows{{0, "GameOp DealOver", ""},
                                                     {1, "SkillOp PlayRemoveLockSkill", ""},
                                                     {1, "SkillOp PlaySuperSkill", "cards [6 7 8]"},
                                                     {0, "GameOp SupplyCard", "uid 5 pile 0 face 5/2"}}));
    RoomTableData& table = *room->RoomTableData;
    ASSERT_EQ(table.TableList.size(), 6u);
    EXPECT_EQ(table.InTableList.size(), 3u);  // the new cards never block the win
    // Looks a placed card up by the x of its slot, because the test does not fix which of the
    // indexes 3 to 5 ends up in which slot. It gives -1 when no card is there.
    auto inSlot = [&](float x) {
        for (int id : {3, 4, 5})
            if (Table(id)->PileData()->Pos.x == x) return id;
        return -1;
    };
    int first = inSlot(-300), second = inSlot(-250), third = inSlot(0);
    for (int id : {first, second, third}) {
        EXPECT_EQ(Table(id)->CardType(), CardType::SkillSuper);
        EXPECT_EQ(Table(id)->PileData()->PileIndex, id);
    }
    EXPECT_EQ(Table(first)->PileData()->CurFather(), (std::vector<int>{0}));
    // The relation between slots is turned into one between cards: slot 2 names slot 1 above it,
    // so its card gets the index of the card placed in slot 1, next to table card 0. The depth of
    // 2 below counts that chain, the 6 over slot 1 over slot 2.
    auto secondFather = Table(second)->PileData()->CurFather();
    std::sort(secondFather.begin(), secondFather.end());
    EXPECT_EQ(secondFather, (std::vector<int>{0, first}));
    EXPECT_EQ(Table(first)->PileData()->ChildList, (std::vector<int>{second}));
    EXPECT_EQ(Table(1)->PileData()->ChildList, (std::vector<int>{third}));
    EXPECT_EQ(Table(second)->PileData()->ParentLayerDepth(), 2);

    // Taking the 6 frees slot 1, which flies to the foundation, and through it
    // slot 2, which goes to the super pile.
    ASSERT_TRUE(Send(RequestType::ClickCard, 0));
    EXPECT_EQ(room->CurrentCard(), Table(first));
    EXPECT_EQ(Table(second)->PileData()->PileType, CardPileType::Super);
    // Slot 2's index in the super pile depends on which record it hangs below.
    std::vector<std::string> targets;
    // Cutting the last character drops the one-digit index and keeps the uid and the pile, so a
    // row compares equal whichever index the card was given.
    for (const Row& row : gametest::Rows(*last->Response))
        if (row.record == "CardOp FlipSuperCard")
            targets.push_back(row.fields.substr(0, row.fields.size() - 1));
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"uid " + std::to_string(Uid(first)) + " to 3.",
                                                 "uid " + std::to_string(Uid(second)) + " to 4."}));

    // A single undo reverses the click and both flights. The foundation is back to its one card,
    // the 5 with uid 5, and the card in slot 2 has its two parents again, so neither flight left a
    // link cut.
    ASSERT_TRUE(Send(RequestType::Undo));
    EXPECT_EQ(room->CurrentCard()->Uid(), 5);
    EXPECT_EQ(room->RoomCoreCardStack->size(), 1u);
    for (int id : {first, second}) EXPECT_EQ(Table(id)->PileData()->PileType, CardPileType::Table);
    EXPECT_EQ(Table(second)->PileData()->ParentCount(), 2);
    Rows undo = gametest::Rows(*last->Response);
    EXPECT_EQ(std::count_if(undo.begin(), undo.end(),
                            [](const Row& r) { return r.record == "CardOp UndoFlipSuperCard"; }),
              2);
}

// The skill is all or nothing: with two usable slots it logs one error and adds no card, so the
// table keeps its three. It also ends the chain, and the lock survives because the lock remover
// never gets its turn.
TEST_F(SkillPlay, TooFewQualifyingSlotsPlaceNothingAndEndTheDealChain) {
    Deal(SuperSlotLevel(false), {kSuper, kRemoveLock});
    EXPECT_EQ(Records(), (std::vector<std::string>{"0 GameOp DealOver", "0 GameOp SupplyCard"}));
    EXPECT_EQ(
        log.Count("QoroGame.BattleRoom use super card skill error not enough super card pos", LogType::Error),
        1);
    EXPECT_EQ(room->RoomTableData->TableList.size(), 3u);
    EXPECT_EQ(room->RoomTableData->LockList.size(), 1u);
}

TEST_F(SkillPlay, StrippersActAtTheDealAndAfterClicksAndWindmillsButNotAfterDraws) {
    // Bombs: 9 of spades (uid 2, free), 2 of clubs (5, under the 6 of hearts
    // at 4), jack of diamonds (7, under the 10 of spades at 6). A change card:
    // 3 of diamonds (3, free). Draw pile: ace of spades (8), the windmill
    // (10), 5 of clubs (9).
    auto level = gametest::Level(
        {FaceCard(0, -400, 9, 0), FaceCard(1, -250, 3, 3), FaceCard(2, -100, 6, 1, {}, {3}),
         FaceCard(3, -50, 2, 2, {2}), FaceCard(4, 200, 10, 0, {}, {5}), FaceCard(5, 250, 11, 3, {4})},
        {Code(1, 0), Code(5, 2)});
    level->BombPoolList = {{5, 3, {0, 3, 5}}};
    level->ChangePoolList = {{static_cast<int>(ChangeCardType::Up), 1, {1}}};
    Deal(std::move(level), {kRemoveBombs, kRemoveChanges, kWindmill});
    // Only free cards are stripped here. The bombs with uids 5 and 7 are still covered, so they
    // keep their features until a later move turns them up.
    EXPECT_EQ(gametest::Rows(*last->Response), (Rows{{0, "GameOp DealOver", ""},
                                                     {1, "GameOp RemoveChanges", ""},
                                                     {2, "CardOp RemoveChangeFeatures", "uid 3"},
                                                     {1, "GameOp RemoveBombs", ""},
                                                     {2, "CardOp RemoveBombFeatures", "uid 2"},
                                                     {0, "GameOp SupplyCard", "uid 9 pile 0 face 5/2"}}));

    // The bomb this click uncovers is stripped at the end of the move.
    EXPECT_EQ(Play(RequestType::ClickCard, 2),
              (Rows{{0, "GameOp EliminateTableCard", "uid 4 pile 1 coin 3 score 100 hit 1"},
                    {1, "LevelStreak UpdateStreakData", "slot 1 color 1"},
                    {1, "CardOp FlipCard", "uid 5 up"},
                    {1, "GameOp RemoveChanges", ""},
                    {1, "GameOp RemoveBombs", ""},
                    {2, "CardOp RemoveBombFeatures", "uid 5"},
                    {0, "GameOp SyncOption", "count 1"}}));
    // The windmill takes every free card, special or not; the bomb it uncovers is stripped too.
    EXPECT_EQ(Play(RequestType::ActiveWindmill),
              (Rows{{0, "GameOp ActiveWindmill",
                     "uid 10 pile 1 taken [2 3 5 6] coins [5 7 9 11] score 700 locks [] streaks 4"},
                    {1, "CardOp FlipCard", "uid 7 up"},
                    {1, "GameOp RemoveChanges", ""},
                    {1, "GameOp RemoveBombs", ""},
                    {2, "CardOp RemoveBombFeatures", "uid 7"},
                    {0, "GameOp SyncOption", "count 2"}}));
    // No strip records follow a draw. The ace lands at place 2, right after the 6 at place 1,
    // which shows that the cards taken by the windmill were not put on the foundation.
    EXPECT_EQ(Play(RequestType::SupplyCard), (Rows{{0, "GameOp SupplyCard", "uid 8 pile 2 face 1/0"},
                                                   {1, "LevelStreak BreakStreak", ""},
                                                   {0, "GameOp SyncOption", "count 3"}}));
    EXPECT_TRUE(room->RoomBombData->AllBombCardList.empty());
    EXPECT_TRUE(room->RoomChangeData->AllChangeCardList.empty());
}

// The x of the slot with this id, so that a placed card tells its slot.
constexpr float SlotX(int id) {
    // Starts at 1000 to stay clear of the table cards, so slot 2 sits at 1020. These values are
    // exact in a float, which lets the tests compare them with ==.
    return 1000.0f + 10.0f * static_cast<float>(id);
}

SuperSkillCardData Slot(int id, std::vector<int> parents, std::vector<int> childs = {}) {
    // The two empty lists at the end mean that the slot has no relation to other slots, only to
    // table cards.
    return {id, 0, {SlotX(id), 0}, 0, std::move(parents), std::move(childs), {}, {}};
}

TEST_F(SkillPlay, ASlotOverAndUnderOneCardCountsOnlyWhileThatCardShowsItsConfiguredFace) {
    // Table: 0 free but configured face down, so it shows a face it was not
    // given; 1 free and configured face up; 2 face down under 4, as
    // configured; 3 free. Slot 1 lies over and under card 0, slot 2 over and
    // under card 1, slot 3 over and under card 2, slot 4 only under card 3.
    auto level = [](std::vector<SuperSkillCardData> slots) {
        auto l = gametest::Level({FaceCard(0, -400, 6, 1), FaceCard(1, -200, 9, 0), FaceCard(2, 0, 3, 3, {4}),
                                  FaceCard(3, 200, 11, 2), FaceCard(4, 300, 1, 0, {}, {2})},
                                 {Code(5, 2)});
        // Card 1 is free and also configured face up, so what it shows matches its configuration.
        // Card 0 is just as free but lacks this flag, and that alone disqualifies slot 1.
        l->cardArr[1].positive = true;
        l->SuperSkillCardArr = std::move(slots);
        return l;
    };
    struct Case {
        const char* what;
        std::vector<SuperSkillCardData> slots;
        std::vector<float> placed;  // slot x of the placed cards, sorted
    } cases[] = {
        {"three of four qualify",
         {Slot(1, {0}, {0}), Slot(2, {1}, {1}), Slot(3, {2}, {2}), Slot(4, {3})},
         {SlotX(2), SlotX(3), SlotX(4)}},
        {"two of three qualify", {Slot(1, {0}, {0}), Slot(3, {2}, {2}), Slot(4, {3})}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log keeps its lines from one case to the next, so the count before the deal is
        // subtracted to see only the errors of this case.
        int errors = log.Count("use super card skill error not enough super card pos");
        Deal(level(c.slots), {kSuper});
        std::vector<float> placed;
        // The five table cards hold indexes 0 to 4, so anything from index 5 on was placed by the
        // skill.
        for (size_t i = 5; i < room->RoomTableData->TableList.size(); ++i)
            placed.push_back(Table(static_cast<int>(i))->PileData()->Pos.x);
        std::sort(placed.begin(), placed.end());
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(log.Count("use super card skill error not enough super card pos") - errors,
                  c.placed.empty() ? 1 : 0);
    }
}

// The remover needs just one pass here, so 3, 4 and 5 are turned up but not taken. The super skill
// then has to work with a table on which 0, 1 and 2 are gone, even though the slots still name
// them.
TEST_F(SkillPlay, SuperCardsPlacedAfterTheThreeCardRemoverLeaveTheRemovedCardsOut) {
    // Cards 0, 1 and 2 are the only free ones, so the remover takes all three
    // and turns up 3, 4 and 5 below them. Slot 1 lies under 0 and 3, slot 2
    // under 4 and over the removed 1, slot 3 under 5.
    auto level = gametest::Level({FaceCard(0, -400, 9, 0, {}, {3}), FaceCard(1, -300, 9, 1, {}, {4}),
                                  FaceCard(2, -200, 9, 2, {}, {5}), FaceCard(3, 0, 6, 1, {0}),
                                  FaceCard(4, 100, 10, 0, {1}), FaceCard(5, 200, 12, 3, {2})},
                                 {Code(1, 0), Code(5, 2)});
    level->SuperSkillCardArr = {Slot(1, {0, 3}), Slot(2, {4}, {1}), Slot(3, {5})};
    Deal(std::move(level), {kRemoveThree, kSuper});
    EXPECT_EQ(Records(), (std::vector<std::string>{"0 GameOp DealOver", "1 SkillOp PlayCutSkill",
                                                   "2 CardOp FlipCard", "2 CardOp FlipCard", "2 CardOp FlipCard",
                                                   "1 SkillOp PlaySuperSkill", "0 GameOp SupplyCard"}));
    auto removed = last->MainOp()->FirstChild<QoroPlayRemoveCardsSkillRes>()->Uids.value();
    std::sort(removed.begin(), removed.end());
    ASSERT_EQ(removed, (std::vector<int>{Uid(0), Uid(1), Uid(2)}));

    ASSERT_EQ(room->RoomTableData->TableList.size(), 9u);
    auto inSlot = [&](int id) {
        for (int i : {6, 7, 8})
            if (Table(i)->PileData()->Pos.x == SlotX(id)) return i;
        return -1;
    };
    int first = inSlot(1), second = inSlot(2);
    // An index of -1 must stop the test here, since both values are used as table indexes below.
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // Slot 1 names 0 and 3 as parents, but only 3 is left. Keeping the removed card 0 as a parent
    // would leave this card covered by something that can no longer be taken away.
    EXPECT_EQ(Table(first)->PileData()->CurFather(), (std::vector<int>{3}));
    EXPECT_EQ(Table(second)->PileData()->ChildList, std::vector<int>{});
    // The links are cut from the other side too: the removed cards keep no children and gain no
    // parents, so card 1 does not end up under the card in slot 2.
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(Table(i)->PileData()->ChildList, std::vector<int>{}) << i;
        EXPECT_EQ(Table(i)->PileData()->ParentCount(), 0) << i;
    }
    EXPECT_EQ(Table(3)->PileData()->ChildList, (std::vector<int>{first}));

    // Taking the 6 over the 5 on the foundation frees slot 1's card, which flies.
    ASSERT_TRUE(Send(RequestType::ClickCard, 3));
    EXPECT_EQ(room->CurrentCard(), Table(first));
}

TEST_F(SkillPlay, TheBombRemoverStripsTheBombsOnTopLastToFirstAndLeavesTheCoveredOne) {
    // Bombs: 0 face down under 1 (uid 2), 2 and 3 free (uids 4 and 5).
    auto level = gametest::Level({FaceCard(0, -400, 9, 0, {1}), FaceCard(1, -300, 6, 1, {}, {0}),
                                  FaceCard(2, -100, 11, 2), FaceCard(3, 100, 3, 3), FaceCard(4, 300, 8, 0)},
                                 {Code(1, 0), Code(2, 1), Code(5, 2)});
    level->BombPoolList = {{5, 3, {0, 2, 3}}};
    Deal(std::move(level), {kRemoveBombs});
    EXPECT_EQ(gametest::Rows(*last->Response), (Rows{{0, "GameOp DealOver", ""},
                                                     {1, "GameOp RemoveBombs", ""},
                                                     {2, "CardOp RemoveBombFeatures", "uid 5"},
                                                     {2, "CardOp RemoveBombFeatures", "uid 4"},
                                                     {0, "GameOp SupplyCard", "uid 9 pile 0 face 5/2"}}));
    // A stripped bomb leaves the room's list of bombs, while the covered one remains because it
    // has not been reached yet.
    ASSERT_EQ(room->RoomBombData->AllBombCardList.size(), 1u);
    EXPECT_EQ(room->RoomBombData->AllBombCardList[0], Table(0));

    // The stripped bombs never count; the one this take uncovers is stripped at its end.
    EXPECT_EQ(Play(RequestType::ClickCard, 1),
              (Rows{{0, "GameOp EliminateTableCard", "uid 3 pile 1 coin 3 score 100 hit 1"},
                    {1, "LevelStreak UpdateStreakData", "slot 1 color 1"},
                    {1, "CardOp FlipCard", "uid 2 up"},
                    {1, "GameOp RemoveBombs", ""},
                    {2, "CardOp RemoveBombFeatures", "uid 2"},
                    {0, "GameOp SyncOption", "count 1"}}));
    EXPECT_EQ(Play(RequestType::SupplyCard), (Rows{{0, "GameOp SupplyCard", "uid 8 pile 2 face 2/1"},
                                                   {1, "LevelStreak BreakStreak", ""},
                                                   {0, "GameOp SyncOption", "count 2"}}));
    // A click and a draw have passed, yet the counters still show the 5 set by the level. The cast
    // relies on a stripped card still being a BombCard object.
    for (int i : {0, 2, 3}) EXPECT_EQ(static_cast<BombCard*>(Table(i))->RemainTurns, 5) << i;
}

}  // namespace
