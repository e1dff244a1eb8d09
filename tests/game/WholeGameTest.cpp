/*
 * Plays whole games through requests, from the deal to the win or the loss, and compares the rows
 * of operations each request answers with. A game is opened on a small level with known faces,
 * dealt in fixed steps, then driven by clicks, draws, purchases and undos that share one room, its
 * operation stack and its log. Rows pin down the order of the steps as well as their values,
 * because an undo has to take back what the move did. Refused requests are checked for leaving no
 * trace in the room or in the answers. The last tests cover seeded dealing and the exchange of
 * cards in the draw pile.
 */
#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "game/cards/BombCard.h"
#include "game/cards/NumberCard.h"
#include "game/system/BottomSystem.h"

namespace {

using namespace QoroGame;
using gametest::Code;
using gametest::FaceCard;
using gametest::Row;
using Rows = std::vector<Row>;

class WholeGame : public gametest::PlayTest {};

// Table: 6 of hearts (uid 2); 8 of spades (uid 3) under 7 of clubs (uid 4).
// Draw pile, bottom to top: 2 of diamonds (5), 9 of spades (6), 5 of clubs (7).
std::unique_ptr<LevelData> SmallGame() {
    return gametest::Level(
        {FaceCard(0, -300, 6, 1), FaceCard(1, 0, 8, 0, {2}), FaceCard(2, 100, 7, 2, {}, {1})},
        {Code(2, 3), Code(9, 0), Code(5, 2)});
}

TEST_F(WholeGame, DealMovesUndosAndTheWinningClick) {
    Open(SmallGame());
    // A row starts with its depth: 0 for an operation of the request itself, 1 or more for a step
    // that follows from the one above it.
    EXPECT_EQ(Play(RequestType::StartGame), (Rows{{0, "GameOp RefreshGameView", ""}}));
    EXPECT_EQ(Play(RequestType::ShowTable),
              (Rows{{0, "GameOp DealTable", "cards [2 3 4] locks 0 move 0 0 0"}}));
    EXPECT_EQ(Play(RequestType::ShowBottom), (Rows{{0, "GameOp DealBottom", "cards [5 6 7] windmill 0"}}));
    // The end of the deal turns the top of the pile, the 5 of clubs, onto the foundation as card 0
    // there. The 6 of hearts can be played on it, being one rank away.
    EXPECT_EQ(Play(RequestType::DealOver),
              (Rows{{0, "GameOp DealOver", ""}, {0, "GameOp SupplyCard", "uid 7 pile 0 face 5/2"}}));
    EXPECT_TRUE(Table(0)->IsPositive());
    EXPECT_FALSE(Table(1)->IsPositive());

    // The covered 8 is refused: nothing reaches the scripts and nothing is recorded.
    size_t answered = api.responses.size();
    EXPECT_EQ(Play(RequestType::ClickCard, 1), Rows{});
    EXPECT_EQ(last->ResultCode(), static_cast<int>(QoroResResultCode::Error));
    EXPECT_TRUE(log.Has("Request 20 not success with err code Error"));
    EXPECT_EQ(api.responses.size(), answered);
    EXPECT_TRUE(room->OperationStack.empty());

    // The first card of a run pays 3 coins and 100 points. The streak color is 1 for this red
    // card, 2 for the black ones later on, and 0 once an undo empties the slot.
    EXPECT_EQ(Play(RequestType::ClickCard, 0),
              (Rows{{0, "GameOp EliminateTableCard", "uid 2 pile 1 coin 3 score 100 hit 1"},
                    {1, "LevelStreak UpdateStreakData", "slot 1 color 1"},
                    {0, "GameOp SyncOption", "count 1"}}));
    EXPECT_EQ(room->CurrentCard(), Table(0));
    // Undo walks the chain backwards: the streak step, then the card.
    EXPECT_EQ(Play(RequestType::Undo), (Rows{{0, "GameOp UndoLast", ""},
                                             {1, "LevelStreak UpdateStreakData", "slot 1 color 0"},
                                             {1, "GameOp UndoEliminate", "uid 2 pile 0 score 100"},
                                             {0, "GameOp SyncOption", "count 0"}}));
    EXPECT_EQ(room->CurrentCard()->Uid(), 7);
    EXPECT_EQ(room->RoomResultData->Score(), 0);
    EXPECT_EQ(room->RoomResultData->GameWon, 3);  // paid coins stay paid
    EXPECT_EQ(room->RoomResultData->HitScoreTool.HitCount, 0);

    // A draw closes the run of one taken card; its undo opens the run again.
    ASSERT_TRUE(Send(RequestType::ClickCard, 0));
    EXPECT_EQ(Play(RequestType::SupplyCard), (Rows{{0, "GameOp SupplyCard", "uid 6 pile 2 face 9/0"},
                                                   {1, "LevelStreak BreakStreak", ""},
                                                   {0, "GameOp SyncOption", "count 2"}}));
    EXPECT_EQ(room->RoomResultData->HitScoreTool.HitCount, 0);
    // The undo hands back the length of the run that the draw had closed, here 1, so the next card
    // taken counts as hit 2.
    EXPECT_EQ(Play(RequestType::Undo), (Rows{{0, "GameOp UndoLast", ""},
                                             {1, "LevelStreak UndoBreakStreakData", "num 1"},
                                             {1, "GameOp UndoSupply", "uid 6 pile 1"},
                                             {0, "GameOp SyncOption", "count 1"}}));
    EXPECT_EQ(room->RoomResultData->HitScoreTool.HitCount, 1);
    EXPECT_EQ(BottomUids(), (std::vector<int>{5, 6}));
    EXPECT_EQ(room->CurrentCard(), Table(0));
    // The 5 of clubs and the 6 of hearts are left, the drawn 9 of spades having gone back to the
    // pile.
    EXPECT_EQ(room->RoomCoreCardStack->size(), 2u);

    // The score rises by 30 and the coins by 2 with each further hit: 100, 130, 160 and 3, 5, 7.
    // Taking the 7 also uncovers the 8 of spades, which turns face up within the same request and
    // so belongs to the same undo step.
    EXPECT_EQ(Play(RequestType::ClickCard, 2),
              (Rows{{0, "GameOp EliminateTableCard", "uid 4 pile 2 coin 5 score 130 hit 2"},
                    {1, "LevelStreak UpdateStreakData", "slot 2 color 2"},
                    {1, "CardOp FlipCard", "uid 3 up"},
                    {0, "GameOp SyncOption", "count 2"}}));
    // The last card wins: 3 + 3 + 5 + 7 coins for cards, 10 + 15 for the two
    // cards left in the pile; 390 + 230 points beat the top threshold of 230.
    EXPECT_EQ(Play(RequestType::ClickCard, 1),
              (Rows{{0, "GameOp EliminateTableCard", "uid 3 pile 3 coin 7 score 160 hit 3"},
                    {1, "LevelStreak UpdateStreakData", "slot 3 color 2"},
                    {0, "GameOp SyncOption", "count 3"},
                    {0, "GameOp GameFinished", "win star 3 coins 43 pass 10 bottom 10+5 runs 0/0/0"}}));
    EXPECT_EQ(room->RoomResultData->StarScore, (Vector3Int{104, 173, 230}));
    EXPECT_EQ(room->RoomResultData->Score(), 620);
    EXPECT_TRUE(log.Has("game result score 620"));
    EXPECT_EQ(room->State, GameState::Over);
    // The end of the game drops the level data, so code that runs after it can't rely on that
    // pointer.
    EXPECT_FALSE(room->LevelData);

    answered = api.responses.size();
    // Once the game is over, requests are turned down without a log entry, unlike the covered card
    // above, which was logged as an error.
    int errors = log.Errors();
    for (RequestType type : {RequestType::Undo, RequestType::SupplyCard, RequestType::ClickCard})
        EXPECT_FALSE(Send(type)) << static_cast<int>(type);
    EXPECT_EQ(api.responses.size(), answered);
    EXPECT_EQ(log.Errors(), errors);
}

TEST_F(WholeGame, ASecondDealOverIsRefusedAndTheDrawStillUndoes) {
    // Deal leaves the game with the 5 of clubs (7) on the foundation and uids 5 and 6 in the pile.
    // The draw then moves 6 over.
    Deal(SmallGame());
    ASSERT_TRUE(Send(RequestType::SupplyCard));
    size_t answered = api.responses.size();
    // A second first card would lie above the draw, which its undo then no longer finds on top.
    EXPECT_FALSE(Send(RequestType::DealOver));
    EXPECT_EQ(last->ResultCode(), static_cast<int>(QoroResResultCode::Error));
    EXPECT_EQ(log.Count("Request 15 not success with err code Error", LogType::Error), 1);
    EXPECT_EQ(api.responses.size(), answered);
    EXPECT_EQ(BottomUids(), (std::vector<int>{5}));
    EXPECT_EQ(room->CurrentCard()->Uid(), 6);

    // The undo finds uid 6 on top of the foundation, puts it back on the pile and lays uid 7 open
    // again.
    EXPECT_TRUE(Send(RequestType::Undo));
    EXPECT_EQ(BottomUids(), (std::vector<int>{5, 6}));
    EXPECT_EQ(room->CurrentCard()->Uid(), 7);
    EXPECT_EQ(log.Count("", LogType::Exception), 0);
}

TEST_F(WholeGame, DealStepsRunOnceAndInTurn) {
    struct Case {
        const char* name;
        // These steps have to succeed, or the case stops before it reaches the refusal it is
        // about.
        std::vector<RequestType> before;  // accepted, after the start
        RequestType refused;
    };
    const Case cases[] = {
        {"the table twice", {RequestType::ShowTable}, RequestType::ShowTable},
        {"the pile before the table", {}, RequestType::ShowBottom},
        {"the pile twice", {RequestType::ShowTable, RequestType::ShowBottom}, RequestType::ShowBottom},
        {"the deal over before the pile", {RequestType::ShowTable}, RequestType::DealOver},
        {"the table after the deal",
         {RequestType::ShowTable, RequestType::ShowBottom, RequestType::DealOver},
         RequestType::ShowTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several games are opened within one test, so the uid counter is set back to number each
        // game's cards alike.
        BaseCard::ResetCardUid();
        Open(SmallGame());
        ASSERT_TRUE(Send(RequestType::StartGame));
        for (RequestType type : c.before) ASSERT_TRUE(Send(type));
        // Both counts are taken after the accepted steps, so a refused step that still built cards
        // or sent an answer would show.
        size_t answered = api.responses.size(), cards = room->AllCardsDic.size();
        // The log runs on from case to case, hence a starting count and not an absolute one.
        int refusals = log.Count("not success with err code Error");
        EXPECT_FALSE(Send(c.refused));
        EXPECT_EQ(last->ResultCode(), static_cast<int>(QoroResResultCode::Error));
        EXPECT_EQ(log.Count("not success with err code Error"), refusals + 1);
        EXPECT_EQ(api.responses.size(), answered);
        EXPECT_EQ(room->AllCardsDic.size(), cards);
    }
}

TEST_F(WholeGame, ABombCountsDownAcrossClicksUndoAndADrawToTheLoss) {
    // Table: 6 of hearts (uid 2), a bomb 9 of spades with 2 turns (3), a queen (4).
    auto level = gametest::Level({FaceCard(0, -300, 6, 1), FaceCard(1, 0, 9, 0), FaceCard(2, 300, 12, 2)},
                                 {Code(11, 3), Code(3, 0), Code(5, 2)});
    // The entry gives the 2 turns first and the table index of the bomb last.
    level->BombPoolList = {{2, 1, {1}}};
    Deal(std::move(level));
    // The cast to a reference throws if the pool entry did not turn this card into a bomb.
    auto& bomb = dynamic_cast<BombCard&>(*Table(1));
    EXPECT_EQ(room->RoomBombData->AllBombCardList, (std::vector<BombCard*>{&bomb}));

    // Taking a card costs the bomb a turn, 2 to 1, and the undo below gives it back. Without that,
    // undo and replay would run the bomb down faster than the moves that stand.
    EXPECT_EQ(Play(RequestType::ClickCard, 0),
              (Rows{{0, "GameOp EliminateTableCard", "uid 2 pile 1 coin 3 score 100 hit 1"},
                    {1, "LevelStreak UpdateStreakData", "slot 1 color 1"},
                    {1, "CardOp ChangeBombTurns", "uid 3 turns 1"},
                    {0, "GameOp SyncOption", "count 1"}}));
    EXPECT_EQ(Play(RequestType::Undo), (Rows{{0, "GameOp UndoLast", ""},
                                             {1, "LevelStreak UpdateStreakData", "slot 1 color 0"},
                                             {1, "GameOp UndoEliminate", "uid 2 pile 0 score 100"},
                                             {1, "CardOp ChangeBombTurns", "uid 3 turns 2"},
                                             {0, "GameOp SyncOption", "count 0"}}));
    ASSERT_TRUE(Send(RequestType::ClickCard, 0));
    EXPECT_EQ(bomb.RemainTurns, 1);

    // The draw stands and is recorded; the loss comes before the count.
    EXPECT_EQ(Play(RequestType::SupplyCard),
              (Rows{{0, "GameOp SupplyCard", "uid 6 pile 2 face 3/0"},
                    {1, "CardOp ChangeBombTurns", "uid 3 turns 0"},
                    {1, "LevelStreak BreakStreak", ""},
                    {0, "GameOp GameFinished", "lost star 0 coins 6 pass 0 bottom 0+0 runs 0/0/0"},
                    {0, "GameOp SyncOption", "count 2"}}));
    // The second turn is used up by the draw, and a bomb at 0 loses the game. The 6 coins are
    // twice the 3 for the same card, since the undo did not take the first payment back. On a win
    // the count is reported before the finish, so the two endings differ in order.
    EXPECT_EQ(room->State, GameState::Over);
    size_t answered = api.responses.size();
    for (RequestType type : {RequestType::Undo, RequestType::SupplyCard, RequestType::ClickCard,
                             RequestType::BuyBottomCards, RequestType::BuySuper})
        EXPECT_FALSE(Send(type)) << static_cast<int>(type);
    EXPECT_EQ(api.responses.size(), answered);
    // An undo that got through after the loss would have raised this to 1 again.
    EXPECT_EQ(bomb.RemainTurns, 0);
}

TEST_F(WholeGame, ChangeCardsStepAndBombsCountOnClicksAndDrawsAndStepBackOnUndo) {
    // Table: 6 of hearts (uid 2), a bomb 9 of spades with 5 turns (3), an up
    // change card 3 of diamonds (4), a queen (5). Draw pile: 3 of spades (6)
    // under 5 of clubs (7).
    auto level = gametest::Level(
        {FaceCard(0, -300, 6, 1), FaceCard(1, -100, 9, 0), FaceCard(2, 100, 3, 3), FaceCard(3, 300, 12, 2)},
        {Code(3, 0), Code(5, 2)});
    // Index 1 becomes a bomb with 5 turns, and index 2 a change card that climbs by one with each
    // move.
    level->BombPoolList = {{5, 1, {1}}};
    level->ChangePoolList = {{static_cast<int>(ChangeCardType::Up), 1, {2}}};
    Deal(std::move(level));

    // Change cards step before bombs count, both after the streak. The 3 of diamonds becomes a 4
    // and the bomb falls from 5 to 4.
    EXPECT_EQ(Play(RequestType::ClickCard, 0),
              (Rows{{0, "GameOp EliminateTableCard", "uid 2 pile 1 coin 3 score 100 hit 1"},
                    {1, "LevelStreak UpdateStreakData", "slot 1 color 1"},
                    {1, "CardOp ChangeChangeCardNum", "uid 4 num 4"},
                    {1, "CardOp ChangeBombTurns", "uid 3 turns 4"},
                    {0, "GameOp SyncOption", "count 1"}}));
    // The undo of a click puts the card back first, then steps the change card and the bomb back,
    // in the same order as the move ran them.
    EXPECT_EQ(Play(RequestType::Undo), (Rows{{0, "GameOp UndoLast", ""},
                                             {1, "LevelStreak UpdateStreakData", "slot 1 color 0"},
                                             {1, "GameOp UndoEliminate", "uid 2 pile 0 score 100"},
                                             {1, "CardOp ChangeChangeCardNum", "uid 4 num 3"},
                                             {1, "CardOp ChangeBombTurns", "uid 3 turns 5"},
                                             {0, "GameOp SyncOption", "count 0"}}));
    // A draw counts as a move too, but here the change card and the bomb come before the streak is
    // broken.
    EXPECT_EQ(Play(RequestType::SupplyCard), (Rows{{0, "GameOp SupplyCard", "uid 6 pile 1 face 3/0"},
                                                   {1, "CardOp ChangeChangeCardNum", "uid 4 num 4"},
                                                   {1, "CardOp ChangeBombTurns", "uid 3 turns 4"},
                                                   {1, "LevelStreak BreakStreak", ""},
                                                   {0, "GameOp SyncOption", "count 1"}}));
    // The undo of a draw is the exact reverse: streak, bomb, change card, then the drawn card. The
    // run it reopens has length 0, because no card had been taken.
    EXPECT_EQ(Play(RequestType::Undo), (Rows{{0, "GameOp UndoLast", ""},
                                             {1, "LevelStreak UndoBreakStreakData", "num 0"},
                                             {1, "CardOp ChangeBombTurns", "uid 3 turns 5"},
                                             {1, "CardOp ChangeChangeCardNum", "uid 4 num 3"},
                                             {1, "GameOp UndoSupply", "uid 6 pile 0"},
                                             {0, "GameOp SyncOption", "count 0"}}));
}

TEST_F(WholeGame, ASlidingTableMovesWhenItsLeftEdgeIsTakenAndBackOnUndo) {
    // 6 of hearts (uid 2) at the left edge, a queen (3), and a 9 (4) beyond the view.
    Open(gametest::Level({FaceCard(0, -500, 6, 1), FaceCard(1, 0, 12, 2), FaceCard(2, 700, 9, 0)},
                         {Code(5, 2)}));
    ASSERT_TRUE(Send(RequestType::StartGame));
    // The table spans -569 to 769, so it is 1338 wide and starts at -569. These are the last two
    // numbers of the row.
    EXPECT_EQ(Play(RequestType::ShowTable),
              (Rows{{0, "GameOp DealTable", "cards [2 3 4] locks 0 move 1 1338 -569"}}));
    ASSERT_TRUE(Send(RequestType::ShowBottom));
    ASSERT_TRUE(Send(RequestType::DealOver));
    // The view ends at -569 + 1226 = 657, short of the 9 at x 700.
    EXPECT_EQ(room->RoomTableData->OutTableList, (std::vector<int>{4}));

    // Without the 6 the table runs from -69 to 769: its centre moves from 100 to 350 and its width
    // falls from 1338 to 838. That fits the view, hence the word end. The move comes right after
    // the card and before the streak.
    EXPECT_EQ(Play(RequestType::ClickCard, 0),
              (Rows{{0, "GameOp EliminateTableCard", "uid 2 pile 1 coin 3 score 100 hit 1"},
                    {1, "GameOp MoveTable", "from 100/1338 to 350/838 end"},
                    {1, "LevelStreak UpdateStreakData", "slot 1 color 1"},
                    {0, "GameOp SyncOption", "count 1"}}));
    EXPECT_TRUE(room->RoomTableData->OutTableList.empty());
    // The way back swaps the two positions and carries no end, since the table is again wider than
    // the view. It hangs one level deeper, under the returned card.
    EXPECT_EQ(Play(RequestType::Undo), (Rows{{0, "GameOp UndoLast", ""},
                                             {1, "LevelStreak UpdateStreakData", "slot 1 color 0"},
                                             {1, "GameOp UndoEliminate", "uid 2 pile 0 score 100"},
                                             {2, "GameOp MoveTable", "from 350/838 to 100/1338"},
                                             {0, "GameOp SyncOption", "count 0"}}));
    // The 9 has to leave the view again, or the undone table would differ from the one that was
    // dealt.
    EXPECT_EQ(room->RoomTableData->OutTableList, (std::vector<int>{4}));
}

TEST_F(WholeGame, PurchasesAndTheirRefusals) {
    Deal(SmallGame());
    EXPECT_EQ(Play(RequestType::BuyBottomCards), (Rows{{0, "GameOp AddFiveCard", "cards 5"}}));
    // The two cards left after the deal plus the five bought.
    EXPECT_EQ(room->RoomBottomData->BottomList.size(), 7u);
    EXPECT_TRUE(room->OperationStack.empty());  // a purchase is not undone
    for (BaseCard* card : room->RoomBottomData->BottomList)
        EXPECT_EQ(card->PileData()->PileType, CardPileType::Bottom);

    ASSERT_TRUE(Send(RequestType::ClickCard, 0));
    // The super card is uid 2, the 6 just played onto the foundation. The count drops from 1 to 0,
    // so the click before the purchase can no longer be undone.
    EXPECT_EQ(Play(RequestType::BuySuper),
              (Rows{{0, "GameOp BuySuperCard", "uid 2"}, {1, "GameOp SyncOption", "count 0"}}));
    // A super card on the foundation: the draw is refused by the guard, silently.
    EXPECT_TRUE(Send(RequestType::SupplyCard));
    // The request counts as a success with no operations in it, so a caller can't tell from the
    // result alone that a card was drawn.
    EXPECT_TRUE(last->Response->ChildOpList.empty());
    // Anything goes on a super card.
    EXPECT_TRUE(Send(RequestType::ClickCard, 2));
}

TEST_F(WholeGame, AnEmptyDrawPileStartsWithoutAFoundationCard) {
    // With no pile there is nothing to turn up, so the answer to the end of the deal has no
    // SupplyCard row.
    Deal(gametest::Level({FaceCard(0, 0, 6, 1)}, {}));
    EXPECT_EQ(gametest::Rows(*last->Response), (Rows{{0, "GameOp DealOver", ""}}));
    EXPECT_EQ(room->CurrentCard(), nullptr);
    EXPECT_EQ(room->State, GameState::InGame);
    // A click without a foundation card is refused, while the draw below is accepted and does
    // nothing. Neither is recorded for undo.
    EXPECT_FALSE(Send(RequestType::ClickCard, 0));  // nothing to play on
    EXPECT_TRUE(Send(RequestType::SupplyCard));     // the guard: empty pile
    EXPECT_TRUE(room->OperationStack.empty());
}

TEST_F(WholeGame, RoomsWithTheSameLevelAndSeedDealAlike) {
    // Lists the faces in table, pile, foundation order, so two deals are equal just when the same
    // face lies in the same place.
    auto faces = [this](int seed) {
        auto level = gametest::FlatLevel(12);
        level->bottomNum = 20;
        // The link is set on both ends: card 2 lies over card 3.
        level->cardArr[3].father = {2};
        level->cardArr[2].son = {3};
        Deal(std::move(level), {}, seed);
        std::vector<int> seen;
        for (BaseCard* card : room->RoomTableData->TableList)
            seen.push_back(dynamic_cast<NumberCard&>(*card).UniqueNum());
        for (BaseCard* card : room->RoomBottomData->BottomList) seen.push_back(card->UniqueNum());
        seen.push_back(room->CurrentCard()->UniqueNum());
        return seen;
    };
    std::vector<int> first = faces(31);
    EXPECT_EQ(first.size(), 32u);  // 12 on the table, 19 in the pile, 1 on the foundation
    EXPECT_EQ(faces(31), first);
    // Both seeds are fixed, so the outcome doesn't vary from run to run.
    EXPECT_NE(faces(32), first);
}

TEST_F(WholeGame, TheDrawPileExchangeCheck) {
    // Free on the table: 6 of hearts and queen of clubs, so 5, 7, jack and
    // king play. Draw pile after the deal: 7 of diamonds, 3 of spades, 9 of spades.
    struct Case {
        const char* name;
        // At 100 the draw can't miss and at 0 it can't hit, which takes chance out of the cases.
        int rate;
        LuaCardInfo last;  // the face the top card gets first
        bool shown;
        int rateAfter;
        LuaCardInfo below;  // the card under the top afterwards
        const char* logged;
    };
    const Case cases[] = {
        {"the top card plays: the rate resets", 10, {5, 0}, false, 0, {3, 0}, nullptr},
        {"the draw misses", 0, {9, 0}, false, 0, {3, 0}, nullptr},
        {"a playable card deeper in the pile", 100, {9, 0}, false, 100, {7, 3}, ">>>从底牌堆找到了：7"},
        {"a card that was shown is left alone", 100, {9, 0}, true, 100, {3, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deal(gametest::Level({FaceCard(0, -300, 6, 1), FaceCard(1, 300, 12, 2)},
                             {Code(7, 3), Code(3, 0), Code(9, 0), Code(5, 2)}));
        // Index 0 is the 7 of diamonds, 1 the 3 of spades and 2 the 9 of spades. The 5 of clubs
        // has already gone to the foundation.
        auto& pile = room->RoomBottomData->BottomList;
        auto& top = dynamic_cast<NumberCard&>(*pile.back());
        top.set_CardInfo(c.last);
        top.HasShown = c.shown;
        room->RoomBottomData->BottomExchangeRate = c.rate;
        // The check is given the top card but changes the one beneath it. If the top card can be
        // played, the rate falls to 0 and the pile stays. If not, and the draw hits, the card
        // below gets a playable face: here pile[1] turns from the 3 of spades into the 7 of
        // diamonds.
        BottomSystem::CheckBottomCardExchange(*room, *room->LevelData, &top);
        EXPECT_EQ(room->RoomBottomData->BottomExchangeRate, c.rateAfter);
        EXPECT_EQ(dynamic_cast<NumberCard&>(*pile[1]).CardInfo(), c.below);
        // The expected log text says that a 7 was found in the draw pile.
        EXPECT_TRUE(!c.logged || log.Has(c.logged));
    }

    // Nothing playable in the pile: the deck gives the face.
    Deal(gametest::Level({FaceCard(0, -300, 6, 1), FaceCard(1, 300, 12, 2)},
                         {Code(3, 3), Code(3, 0), Code(9, 0), Code(5, 2)}));
    room->RoomBottomData->BottomExchangeRate = 100;
    BottomSystem::CheckBottomCardExchange(*room, *room->LevelData, room->RoomBottomData->BottomList.back());
    int num = dynamic_cast<NumberCard&>(*room->RoomBottomData->BottomList[1]).CardInfo().num;
    // Any of the four playable ranks may come from the deck, 11 being the jack and 0 the king.
    EXPECT_TRUE(num == 5 || num == 7 || num == 11 || num == 0) << num;
    // This text names the deck as the source, which tells the fallback from a find in the pile.
    EXPECT_TRUE(log.Has(">>>从卡组堆找到了："));
}

}  // namespace
