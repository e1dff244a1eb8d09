/*
 * Builds small tables of cards and locks and checks the rules of RoomTableData and TableLock:
 * which cards lie in the sliding window, when a removal moves that window, which locks hold which
 * cards, and which cards are free to play. Table repeats the setup of a game start, handing raw
 * card pointers to the data object while it keeps the cards alive itself. Expectations name a card
 * by its level index and turn that into a uid through Table, so they don't depend on where the uid
 * counter stands. A return has to follow the removal of the same card.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "GameTestSupport.h"
#include "game/cards/NumberCard.h"
#include "game/response/GameResponses.h"
#include "game/table/RoomTableData.h"

namespace {

using namespace QoroGame;
using gametest::Card;

// Cards and their table, built the way the start of a game builds them.
struct Table {
    // Declared before data, so the cards are destroyed after the object that was given raw
    // pointers to them.
    std::vector<std::unique_ptr<BaseCard>> owned;
    std::vector<BaseCard*> cards;
    std::unique_ptr<RoomTableData> data;

    Table(const std::vector<CardData>& level, const std::vector<TableLockData>& locks = {}) {
        for (const CardData& c : level) {
            // The face is the id modulo 13 in suit 0, so card 5 becomes a five.
            owned.push_back(BaseCard::CreateCard(c, {c.id % 13, 0}, PileData::CreateTablePileData(c, 0)));
            cards.push_back(owned.back().get());
        }
        data =
            std::make_unique<RoomTableData>(static_cast<int>(level.size()), static_cast<int>(locks.size()));
        data->Init(cards, locks);
    }
    int Uid(int index) const { return cards[static_cast<size_t>(index)]->Uid(); }
    bool InView(int index) const {
        const auto& in = data->InTableList;
        return std::find(in.begin(), in.end(), Uid(index)) != in.end();
    }
};

TEST(TableData, ATableInsideTheScreenDoesNotMove) {
    Table t({Card(0, -600, 0), Card(1, 639, 300), Card(2, 0, 1279)});
    EXPECT_EQ(t.data->MovementType, MovementType::None);
    EXPECT_TRUE(t.data->IsMoveEnd);
    EXPECT_EQ(t.data->InTableList.size(), 3u);
    EXPECT_TRUE(t.data->OutTableList.empty());
    EXPECT_EQ(t.data->CardTypeList, (std::vector<int>{0}));
}

TEST(TableData, AWideTableSlidesWhenItsLeftEdgeIsCleared) {
    Table t({Card(0, -600, 0), Card(1, -400, 0), Card(2, 0, 0), Card(3, 500, 0), Card(4, 640, 0),
             Card(5, 1100, 0)});
    RoomTableData& d = *t.data;
    EXPECT_EQ(d.MovementType, MovementType::Horizontal);
    EXPECT_FALSE(d.IsMoveEnd);
    // The window is 1226 wide from the table's left edge (-649 - 20).
    for (int i : {0, 1, 2, 3}) EXPECT_TRUE(t.InView(i)) << i;
    // The window ends at -669 + 1226 = 557, so card 3 at x 500 is inside and card 4 at 640 is past
    // it.
    for (int i : {4, 5}) EXPECT_FALSE(t.InView(i)) << i;
    EXPECT_EQ(d.LeftHeadList, (std::vector<int>{t.Uid(0)}));
    EXPECT_FLOAT_EQ(d.TableBounds.min().x, -669);

    auto move = std::dynamic_pointer_cast<QoroMoveTableRes>(d.RemoveTableCard(t.cards[0]));
    ASSERT_TRUE(move);
    // Here y is the width of the remaining table. It starts as 1838, from -669 to 1169, the latter
    // being card 5 at 1100 plus 49 for half a card and 20 of margin. Without card 0 the left edge
    // is -400 - 49 - 20 = -469, which leaves 1638. That is still wider than 1226, so the move
    // isn't the last, and the window now reaches 757 and takes in card 4.
    EXPECT_FLOAT_EQ(move->FromPos.y, 1838);
    EXPECT_FLOAT_EQ(move->ToPos.y, 1638);
    EXPECT_FALSE(move->IsEnd);
    EXPECT_TRUE(t.InView(4));
    EXPECT_FALSE(t.InView(5));
    EXPECT_EQ(d.LeftHeadList, (std::vector<int>{t.Uid(1)}));
    EXPECT_EQ(d.RemoveTableCard(t.cards[2]), nullptr);  // not a left-head card

    // Returning the card left of the window rebuilds the view from the new left edge.
    EXPECT_NE(d.ReturnTableCard(t.cards[0]), nullptr);
    EXPECT_TRUE(t.InView(0));
    EXPECT_FALSE(t.InView(4));
    EXPECT_FLOAT_EQ(d.TableBounds.min().x, -669);
    // Card 2 was taken separately, so returning card 0 must leave it disposed.
    EXPECT_TRUE(d.DisposedTableDic.count(t.Uid(2)));
}

TEST(TableData, WindowFitAndBadUndo) {
    Table t({Card(0, 0, 0), Card(1, 700, 0)});  // fits the 1226-wide view
    EXPECT_EQ(t.data->MovementType, MovementType::Horizontal);
    // The table runs from -69 to 769, a width of 838, so there is nothing to slide and no left
    // edge to watch.
    EXPECT_TRUE(t.data->IsMoveEnd);
    EXPECT_TRUE(t.InView(0) && t.InView(1));
    EXPECT_TRUE(t.data->LeftHeadList.empty());

    t.data->RemoveTableCard(t.cards[0]);
    EXPECT_THROW(t.data->RemoveTableCard(t.cards[0]), std::logic_error);
    EXPECT_THROW(t.data->ReturnTableCard(t.cards[1]), std::out_of_range);
    EXPECT_EQ(t.data->ReturnTableCards(nullptr), nullptr);
}

TEST(TableData, LockAreas) {
    struct Case {
        float a, b, x;
        bool covers;
    };
    // The bounds are exclusive and may come in either order, so an equal pair covers nothing. Two
    // values of b are special: 20000 means everything right of a, and -2000 everything left of a.
    // The last row shows that the special value is honoured even when a equals b.
    for (Case c : {Case{100, 20000, 101, true},
                   {100, 20000, 100, false},
                   {100, 20000, 90000, true},
                   {100, -2000, 99, true},
                   {100, -2000, -90000, true},
                   {100, -2000, 100, false},
                   {300, 100, 200, true},
                   {300, 100, 300, false},
                   {300, 100, 50, false},
                   {100, 300, 200, true},
                   {100, 300, 301, false},
                   {100, 100, 100, false},
                   {-2000, -2000, -2500, true}}) {
        TableLock lock(1, {{0, 0}, {c.a, c.b}, {}});
        EXPECT_EQ(lock.LockAreaCover(c.x), c.covers) << c.a << " " << c.b << " " << c.x;
    }
}

TEST(TableData, LocksNestAndHoldTheirCards) {
    // Each lock's range holds the other's position: the earlier one is the parent.
    Table t({Card(0, 150, 0), Card(1, 50, 0)}, {{{500, 0}, {0, 1000}, {57}}, {{200, 0}, {100, 20000}, {18}}});
    // Ids follow the order of the lock list and start at 1.
    TableLock* outer = t.data->GetLock(1);
    TableLock* inner = t.data->GetLock(2);
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(t.data->GetLock(3), nullptr);
    EXPECT_EQ(inner->ParentLock, (std::vector<int>{1}));
    EXPECT_EQ(outer->ChildrenLock, (std::vector<int>{2}));
    EXPECT_TRUE(t.data->IsCardInLock(*t.cards[0]));  // x 150 is in both
    EXPECT_TRUE(outer->IsCardLocked(*t.cards[1]));
    // The card at x 50 lies within 0 to 1000 but not to the right of 100.
    EXPECT_FALSE(inner->IsCardLocked(*t.cards[1]));
    EXPECT_TRUE(t.data->GetTopCards().empty());
    auto lua = inner->GetLuaLockData();
    EXPECT_EQ(lua->Parents, (std::vector<int>{1}));
    EXPECT_EQ(lua->ConditionArr, (std::vector<int>{18}));

    int index = 0;
    EXPECT_FALSE(inner->TryFinishCondition(t.cards[0], index));  // a parent still shuts it
    EXPECT_EQ(index, -1);
    t.data->RemoveAllLock();
    EXPECT_EQ(t.data->GetTopCards().size(), 2u);
}

TEST(TableData, LockConditionsAndTheirUndo) {
    CardData five = Card(0, 0, 0);
    NumberCard spadeFive(five, {5, 0}, PileData::CreateTablePileData(five, 0));
    TableLock lock(1, {{0, 0}, {-100, 100}, {18, 57}});
    // Starts at a value that is no condition's index, so the 1 expected below must have been
    // written by the call.
    int index = -5;
    ASSERT_TRUE(lock.TryFinishCondition(&spadeFive, index));
    EXPECT_EQ(index, 1);  // 18 is the five of hearts; 57 is any five
    // Condition 57 is already met and 18 wants a heart, so the same card finds nothing more to
    // finish.
    EXPECT_FALSE(lock.TryFinishCondition(&spadeFive, index));
    EXPECT_EQ(lock.RevertCondition(1), (TableLockCondition{1, 57}));
    // A reverted condition keeps its own index and returns to its old place in the list.
    EXPECT_EQ(lock.Conditions, (std::vector<TableLockCondition>{{0, 18}, {1, 57}}));

    lock.UnlockByWindmill();
    EXPECT_TRUE(lock.IsUnlocked());
    // The windmill opens the lock with both conditions still unmet, so its undo has to bring back
    // both.
    lock.RevertByWindmill();
    EXPECT_EQ(lock.Conditions, (std::vector<TableLockCondition>{{0, 18}, {1, 57}}));
}

TEST(TableData, TopCardsAreFreeNumberCardsInView) {
    CardData bonus = Card(2, 200, 0);
    bonus.cardType = CardType::Bonus;
    Table t({Card(0, 0, 0, {}, {1}), Card(1, 0, -50, {0}), bonus, Card(3, 300, 0)});
    auto top = t.data->GetTopCards();
    // Card 1 is covered by card 0 and the bonus card isn't a number card, which leaves cards 0 and
    // 3, in level order.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->Uid(), t.Uid(0));
    EXPECT_EQ(top[1]->Uid(), t.Uid(3));
    EXPECT_FALSE(t.data->IsTableCleared());
}

}  // namespace
