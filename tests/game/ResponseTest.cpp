/*
 * Checks the records that make up a game answer: how they nest, are walked, printed, cast and
 * recycled. The walking tests turn each tree into a list of counts, so an order can be compared as
 * plain numbers. The request tests then follow a main operation, its child records and the result
 * code through one answer. The last tests free blocks and records on purpose and look at what the
 * next allocation receives, so there the moment when the last shared pointer goes matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "GameTestSupport.h"
#include "game/response/CardResponses.h"
#include "game/response/GameResponses.h"
#include "game/response/RecordPool.h"
#include "game/response/Request.h"
#include "game/response/StreakResponses.h"

namespace {

using namespace QoroGame;

// Records named by their count, so walks read as text.
ResponsePtr Node(int count) {
    return std::make_shared<QoroCacheOpCountChangedRes>(count);
}

// Drains the walk to its end. The cast to QoroCacheOpCountChangedRes is unchecked, so a tree
// passed here may hold only records made by Node.
std::vector<int> Walk(ResponseEnumerator walk) {
    std::vector<int> out;
    for (const ResponsePtr& r : walk)
        out.push_back(std::static_pointer_cast<QoroCacheOpCountChangedRes>(r)->Count);
    return out;
}

// Supplies the log that some tests read. The tests at the end that need no such state use plain
// TEST instead.
class Responses : public gametest::GameTest {};

TEST_F(Responses, TreeWalkOrders) {
    // root 0 with children 1 (A), 2 (B), 3 (C); A has child 11.
    auto root = Node(0), a = Node(1), a1 = Node(11);
    a->AddChildOp(a1);
    root->AddChildOp(a);
    root->AddChildOp(Node(2));
    root->AddChildOp(Node(3));
    // GetEnumerator takes siblings from last to first: after 0 come 3, 2 and 1, and 11 follows its
    // parent 1. It is the one walk here that reverses siblings, so it can't replace the others
    // where order counts.
    EXPECT_EQ(Walk(root->GetEnumerator()), (std::vector<int>{0, 3, 2, 1, 11}));
    EXPECT_EQ(Walk(QoroBaseResponse::DepthFirstTravelRecursion(root)), (std::vector<int>{0, 1, 11, 2, 3}));
    EXPECT_EQ(Walk(QoroBaseResponse::BreadthFirstTravel(root)), (std::vector<int>{0, 1, 2, 3, 11}));
    EXPECT_EQ(Walk(QoroBaseResponse::BreadthFirstTravelRecursion(root)), (std::vector<int>{0, 1, 2, 3, 11}));

    auto x = Node(7), y = Node(8);
    x->AddChildOp(Node(71));
    y->AddChildOp(Node(81));
    // Several roots form one shared first level: 7 and 8 both come before 71, the child of 7. An
    // empty list of roots gives an empty walk, whereas a single null root is an error.
    EXPECT_EQ(Walk(QoroBaseResponse::BreadthFirstTravel(std::vector<ResponsePtr>{x, y})),
              (std::vector<int>{7, 8, 71, 81}));
    EXPECT_TRUE(Walk(QoroBaseResponse::BreadthFirstTravel(std::vector<ResponsePtr>{})).empty());
}

TEST_F(Responses, WalksAreLazyAndCannotRestart) {
    auto root = Node(0), child = Node(1);
    root->AddChildOp(child);
    // The walk yields 0, then 1, then the late child 2. Node 2 is added after the first step and
    // still appears, so a child list is read when the walk gets there and is not copied at the
    // start.
    auto walk = QoroBaseResponse::DepthFirstTravel(root);
    ASSERT_TRUE(walk.MoveNext());
    child->AddChildOp(Node(2));  // seen: the walk has not opened the child yet
    EXPECT_TRUE(walk.MoveNext());
    EXPECT_TRUE(walk.MoveNext());
    EXPECT_EQ(std::static_pointer_cast<QoroCacheOpCountChangedRes>(walk.Current())->Count, 2);
    EXPECT_FALSE(walk.MoveNext());
    // Once MoveNext has returned false, Current is null and no longer the last record.
    EXPECT_FALSE(walk.Current());
    EXPECT_THROW(walk.Reset(), std::logic_error);
    // The null root is refused by the call itself. No MoveNext is made here, so a check delayed
    // until the first step would fail this test.
    EXPECT_THROW(QoroBaseResponse::DepthFirstTravel(nullptr), std::invalid_argument);
    EXPECT_THROW(QoroBaseResponse::BreadthFirstTravel(ResponsePtr{}), std::invalid_argument);
}

TEST_F(Responses, AbsentRecordsAreIgnored) {
    auto op = Node(0);
    op->AddChildOp(nullptr);
    // The child list is created on demand. A null child must not create it, so the list stays
    // unset, which is different from present but empty.
    EXPECT_FALSE(op->ChildOpList);
    Request request(static_cast<int>(RequestType::ClickCard));
    request.AppendResponse(nullptr);
    EXPECT_FALSE(request.AppendResponseList);
}

TEST_F(Responses, ASecondMainOperationIsLoggedAndKeptBehind) {
    Request request(static_cast<int>(RequestType::ClickCard));
    EXPECT_EQ(request.ResultCode(), 0);
    EXPECT_TRUE(request.IsSuccess());
    EXPECT_FALSE(request.MainOp());
    auto first = std::make_shared<QoroEliminateCardRes>(5);
    request.set_MainOp(first);
    request.set_MainOp(std::make_shared<QoroUndoLastRes>());
    // The first main operation wins. The second is not dropped: it joins the same child list,
    // which therefore holds two records while MainOp still returns the first.
    EXPECT_EQ(request.MainOp(), first);
    EXPECT_EQ(request.Response->ChildOpList.size(), 2u);
    // The message embeds the text of both records, the current one first, so a change to the
    // record text also changes this log line.
    EXPECT_EQ(
        log.Count(
            "reset mainop current is Response Type QoroEliminateCardRes opType GameOp eventType "
            "EliminateTableCard value is Response Type QoroUndoLastRes opType GameOp eventType UndoLast"),
        1);

    request.set_IsSuccess(false);
    EXPECT_EQ(request.ResultCode(), static_cast<int>(QoroResResultCode::Error));
    request.set_IsSuccess(true);
    EXPECT_EQ(request.ResultCode(), 0);
    EXPECT_TRUE(log.Has("Response default result code is true, this is not useful"));
}

TEST_F(Responses, FlipRecordsAreFoundAtAnyDepth) {
    Request request(static_cast<int>(RequestType::ClickCard));
    // Asking before a main operation is set must give false and not fail.
    EXPECT_FALSE(request.IsCardFlipThisRequest(9));
    auto main = std::make_shared<QoroEliminateCardRes>(1);
    auto bonus = std::make_shared<QoroFlipBonusCardRes>();
    bonus->Uid = 2;
    // The flip of card 9 sits two levels below the main operation, so a search of direct children
    // alone would miss it.
    bonus->AddChildOp(std::make_shared<QoroFlipCardRes>(9, true));
    main->AddChildOp(bonus);
    request.set_MainOp(main);
    EXPECT_TRUE(request.IsCardFlipThisRequest(9));
    // A record with uid 2 is in the tree, but it is a QoroFlipBonusCardRes. A matching uid is not
    // enough; the record's type has to match too.
    EXPECT_FALSE(request.IsCardFlipThisRequest(2));
}

TEST_F(Responses, Texts) {
    auto click = Request::CreateRequest(RequestType::ClickCard);
    click->PI0 = 7;
    EXPECT_EQ(click->ToString(), " Request type: ClickCard 7 0 False False");
    // A request type without a name is printed as its number, so an unknown value such as 99 still
    // gives readable text.
    EXPECT_EQ(Request(99).ToString(), " Request type: 99 0 0 False False");

    struct Case {
        ResponsePtr record;
        const char* text;
    };
    const Case cases[] = {
        {std::make_shared<QoroFlipCardRes>(1, true),
         "Response Type QoroFlipCardRes opType CardOp eventType FlipCard"},
        {std::make_shared<QoroBreakStreakData>(),
         "Response Type QoroBreakStreakData opType LevelStreak eventType BreakStreak"},
        {std::make_shared<QoroCommonResponse>(OperationType::GameOp, GameEventType::QuitGame),
         "Response Type QoroCommonResponse opType GameOp eventType QuitGame"},
        {std::make_shared<QoroChangeChangeChangeCardNumRes>(1, 2),
         "Response Type QoroChangeChangeChangeCardNumRes opType CardOp eventType ChangeChangeCardNum"},
    };
    // Class name and event name are separate texts. In the last case the class says Change three
    // times and the event twice, so neither can be derived from the other.
    for (const Case& c : cases) EXPECT_EQ(c.record->ToString(), c.text);
}

TEST_F(Responses, RecordsCarryTheirFixedTypes) {
    struct Case {
        ResponsePtr record;
        OperationType op;
        int event;
    };
    const Case cases[] = {
        {std::make_shared<QoroRefreshGameViewRes>(), OperationType::GameOp, 1},
        {std::make_shared<QoroDealTableRes>(), OperationType::GameOp, 2},
        {std::make_shared<QoroSupplyCardRes>(), OperationType::GameOp, 10},
        {std::make_shared<QoroMoveTableRes>(), OperationType::GameOp, 16},
        {std::make_shared<QoroGameFinishedRes>(), OperationType::GameOp, 50},
        {std::make_shared<QoroUndoRewardStreakData>(), OperationType::LevelStreak, 59},
        {std::make_shared<QoroFlipSuperCardRes>(), OperationType::CardOp, 75},
        {std::make_shared<QoroUndoActiveWindmillCardRes>(), OperationType::GameOp, 85},
    };
    // The expected events are written as plain numbers, so renumbering the enum fails here even
    // when every name still compiles.
    for (const Case& c : cases) {
        EXPECT_EQ(c.record->OpType, static_cast<int>(c.op)) << c.record->ClassName();
        EXPECT_EQ(c.record->EventType, c.event) << c.record->ClassName();
    }
    QoroGameFinishedRes unset;
    EXPECT_FALSE(unset.IsWin);
    EXPECT_EQ(unset.Star, 0);
    EXPECT_FALSE(QoroActiveWindmillCardRes().EliminateList);
}

TEST_F(Responses, TheMainOperationOfAnEndOfGameAnswer) {
    auto quit = std::make_shared<QoroCommonResponse>(OperationType::GameOp, GameEventType::QuitGame);
    QoroResponse response(quit);
    // A record given to the constructor becomes the main operation and also the only entry of the
    // child list.
    EXPECT_EQ(response.MainOp(), quit);
    EXPECT_EQ(response.ChildOpList.size(), 1u);
}

TEST(RecordCasts, ATaggedClassIsToldByItsTagAndTheOthersByTheirClass) {
    ResponsePtr flip = MakeRecord<QoroFlipCardRes>(4, true);
    ResponsePtr bonus = MakeRecord<QoroFlipBonusCardRes>(5, CardArray{});
    ResponsePtr bombTurns = MakeRecord<QoroChangeBombTurnsRes>(6, 2);
    EXPECT_EQ(RecordCast<QoroFlipCardRes>(flip)->Uid, 4);
    // Both are card records, yet a cast to the wrong sibling gives null, for shared and raw
    // pointers alike. A null input gives null as well.
    EXPECT_FALSE(RecordCast<QoroFlipCardRes>(bonus));
    EXPECT_FALSE(RecordCast<QoroFlipBonusCardRes>(flip.get()));
    EXPECT_FALSE(RecordCast<QoroFlipCardRes>(ResponsePtr()));
    // Untagged classes and bases: through their class.
    EXPECT_EQ(RecordCast<QoroChangeBombTurnsRes>(bombTurns)->RemainTurns, 2);
    for (const ResponsePtr& card : {flip, bonus, bombTurns}) EXPECT_TRUE(RecordCast<QoroCardResponse>(card));
    EXPECT_FALSE(RecordCast<QoroCardResponse>(ResponsePtr(MakeRecord<QoroUndoLastRes>())));

    auto parent = MakeRecord<QoroEliminateCardRes>(1);
    parent->AddChildOp(bombTurns);
    parent->AddChildOp(bonus);
    parent->AddChildOp(flip);
    EXPECT_EQ(parent->FirstChild<QoroFlipCardRes>(), flip);
    // FirstChild follows the order of adding and accepts a base class. The children are bombTurns,
    // bonus and flip, so asking for any card record stops at bombTurns, while asking for a
    // QoroFlipCardRes passes over two records first.
    EXPECT_EQ(parent->FirstChild<QoroCardResponse>(), bombTurns);
    Request request(static_cast<int>(RequestType::ClickCard));
    request.set_MainOp(parent);
    EXPECT_EQ(request.MainOpAs<QoroEliminateCardRes>(), parent.get());
    // Unlike RecordCast, which gives null, MainOpAs throws when the main operation has another
    // type.
    EXPECT_THROW(request.MainOpAs<QoroSupplyCardRes>(), std::logic_error);
}

TEST(RecordPoolTest, AFreedBlockServesTheNextObjectOfItsSizeClass) {
    if (!RecordPool::kPooled) GTEST_SKIP() << "sanitizer builds use the heap for every block";
    // Drops blocks kept from earlier tests, so the free list for this size starts empty and the
    // steps below don't depend on test order.
    RecordPool::Trim();
    void* first = RecordPool::Allocate(40);
    RecordPool::Deallocate(first, 40);
    // Sizes 40 and 48 both round up to 48, three steps of 16, so the freed block fits the new
    // request.
    void* again = RecordPool::Allocate(48);  // the same class of 16 bytes
    EXPECT_EQ(again, first);
    void* other = RecordPool::Allocate(40);  // the list is empty again
    EXPECT_NE(other, first);
    RecordPool::Deallocate(other, 40);
    // This block was first requested with 40 and is returned with 48. Either size leads to the
    // same class.
    RecordPool::Deallocate(again, 48);
    void* large = RecordPool::Allocate(RecordPool::kMaxBlock + 1);  // beyond the classes: the heap
    RecordPool::Deallocate(large, RecordPool::kMaxBlock + 1);
    RecordPool::Trim();
}

TEST(RecordListsTest, AReleasedRecordsListReachesTheNextRecordEmptyAndLetsItsChildrenGo) {
    auto parent = Node(0), child = Node(1);
    parent->AddChildOp(child);
    parent->AddChildOp(Node(2));
    std::weak_ptr<QoroBaseResponse> watch = child;
    // Kept only to compare addresses later. The list it points into is gone after parent.reset(),
    // so it must not be read through.
    const ResponsePtr* buffer = parent->ChildOpList->data();
    // The local pointer has to go first. Otherwise it would keep the child alive and watch could
    // not show whether the list released it.
    child.reset();
    parent.reset();
    EXPECT_TRUE(watch.expired());  // a kept buffer holds no records

    auto next = Node(3);
    next->AddChildOp(Node(4));
    // The old list held two records. A size of one shows that the new list starts empty and
    // nothing is left over from it.
    ASSERT_EQ(next->ChildOpList->size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<QoroCacheOpCountChangedRes>(next->ChildOpList->front())->Count, 4);
    // Reuse of the same address is expected only with pooling on; the checks above hold either
    // way.
    if (RecordPool::kPooled) {
        EXPECT_EQ(next->ChildOpList->data(), buffer);
    }

    // An answer's list comes from the same buffers.
    std::weak_ptr<QoroBaseResponse> kept;
    {
        // The inner block destroys the answer before the check below. The weak pointer then tells
        // whether its list let the record go.
        QoroResponse answer(Node(5));
        kept = answer.MainOp();
    }
    EXPECT_TRUE(kept.expired());
    EXPECT_TRUE(QoroResponse().ChildOpList.empty());
}

}  // namespace
