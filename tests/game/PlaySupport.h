/*
 * Lets a test play a game and compare what the scripts would receive with a table of short text
 * rows. PlayTest opens a room, sends requests and keeps the recorded responses; Rows then walks a
 * response tree, and Fields turns each record's payload into one string. Since the rows are
 * compared as text, a change of wording or spacing in Fields changes every golden table that holds
 * such a record. The helpers for cards and levels fix faces, draw pile and rewards, so that the
 * expected numbers can be worked out by hand.
 */
#pragma once
// Whole games through the room: a room on a level built in code, the four
// deal requests, moves, and each response flattened into rows for golden
// tables. After BaseCard::ResetCardUid the table card with id i has uid
// i + 2 and the draw pile's cards follow in deal order.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "game/response/CardResponses.h"
#include "game/response/SkillResponses.h"
#include "game/response/StreakResponses.h"

namespace gametest {

// One record of a response: its depth below the top level, its group and
// kind ("GameOp EliminateTableCard"), and the payload fields that matter.
struct Row {
    int depth;
    std::string record;
    std::string fields;
    // Compares depth, record and fields together, which is what lets gtest compare whole vectors
    // of rows.
    bool operator==(const Row&) const = default;
};

// gtest finds this function by argument-dependent lookup, so it has to stay in the namespace of
// Row. It writes a row as a C++ initialiser, so the output of a failed comparison has the form of
// a golden table entry.
inline void PrintTo(const Row& row, std::ostream* os) {
    *os << "{" << row.depth << ", \"" << row.record << "\", \"" << row.fields << "\"}";
}

namespace detail {
inline std::string List(const std::optional<std::vector<int>>& list) {
    // A missing list and an empty one stay apart: the first gives "-", the second "[]". The values
    // 3 and 5 give "[3 5]".
    if (!list) return "-";
    std::ostringstream s;
    s << "[";
    for (size_t i = 0; i < list->size(); ++i) s << (i ? " " : "") << (*list)[i];
    s << "]";
    return s.str();
}
inline std::string Uids(const QoroGame::CardArray& cards) {
    if (!cards) return "-";
    std::vector<int> uids;
    for (const auto& c : *cards) uids.push_back(c->uid);
    // The vector converts to the optional that List takes, so an array without cards prints "[]"
    // while a null array has already returned "-".
    return List(uids);
}
inline std::string Face(const QoroGame::LuaCardInfo& f) {
    return std::to_string(f.num) + "/" + std::to_string(f.color);
}
}  // namespace detail

// The payload fields a golden table checks, by record class.
inline std::string Fields(const QoroGame::QoroBaseResponse& op) {
    using namespace QoroGame;
    using detail::List;
    using detail::Uids;
    std::ostringstream s;
    // Id 0 stands for no lock and adds nothing. Id 3 with index 1 adds " lock 3.1"; the leading
    // space is needed because the text is appended to fields already written.
    auto lock = [&](int id, int index) {
        if (id) s << " lock " << id << "." << index;
    };
    // The first cast that matches decides, and a cast also matches derived classes. A new record
    // type therefore has to be tested before any base class of it. One derived from
    // QoroCardResponse and placed below that branch would print its uid and nothing else.
    if (auto* r = dynamic_cast<const QoroDealTableRes*>(&op)) {
        // A null lock array counts as 0 here, so the row does not tell it from an empty one, while
        // the card list does.
        s << "cards " << detail::Uids(r->CardDataArray) << " locks "
          << (r->LockDataArray ? r->LockDataArray->size() : 0) << " move " << r->MoveType << " "
          << r->MoveParam1 << " " << r->MoveParam2;
    } else if (auto* r = dynamic_cast<const QoroDealBottomRes*>(&op)) {
        // Without a windmill card the row shows uid 0.
        s << "cards " << Uids(r->CardDataArray) << " windmill "
          << (r->WindmillCard ? r->WindmillCard->uid : 0);
    } else if (auto* r = dynamic_cast<const QoroSupplyCardRes*>(&op)) {
        s << "uid " << r->Uid << " pile " << r->PileIndex << " face " << detail::Face(r->CardInfo);
    } else if (auto* r = dynamic_cast<const QoroCacheOpCountChangedRes*>(&op)) {
        s << "count " << r->Count;
    } else if (auto* r = dynamic_cast<const QoroEliminateCardRes*>(&op)) {
        s << "uid " << r->Uid << " pile " << r->PileIndex << " coin " << r->RewardCoin << " score "
          << r->RewardScore << " hit " << r->HitCount;
        lock(r->UnlockId, r->UnlockIndex);
    } else if (auto* r = dynamic_cast<const QoroUndoEliminateCardRes*>(&op)) {
        s << "uid " << r->Uid << " pile " << r->PileIndex << " score " << r->ReduceScore;
        lock(r->RevertLockId, r->RevertLockIndex);
    } else if (auto* r = dynamic_cast<const QoroUndoSupplyCardRes*>(&op)) {
        s << "uid " << r->Uid << " pile " << r->PileIndex;
    } else if (auto* r = dynamic_cast<const QoroBuyBottomCardsRes*>(&op)) {
        s << "cards " << (r->Cards ? r->Cards->size() : 0);
    } else if (auto* r = dynamic_cast<const QoroBuySuperCardRes*>(&op)) {
        s << "uid " << r->Uid;
    } else if (auto* r = dynamic_cast<const QoroGameFinishedRes*>(&op)) {
        s << (r->IsWin ? "win" : "lost") << " star " << r->Star << " coins " << r->GameWon << " pass "
          << r->PassWon << " bottom " << r->BottomRewardStart << "+" << r->BottomRewardIncrement << " runs "
          << r->BestHitRecord << "/" << r->CommonHitRecord << "/" << r->BaseHitRecord;
    } else if (auto* r = dynamic_cast<const QoroActiveWindmillCardRes*>(&op)) {
        // The streak records hang in a list of their own, not in ChildOpList, so AddRows does not
        // descend into them. Only their number reaches the row.
        s << "uid " << r->Uid << " pile " << r->PileIndex << " taken " << List(r->EliminateList) << " coins "
          << List(r->EliminateRewardList) << " score " << r->AllEliminateRewardScore << " locks "
          << List(r->EliminateLocks) << " streaks " << (r->StreakResList ? r->StreakResList->size() : 0);
    } else if (auto* r = dynamic_cast<const QoroUndoActiveWindmillCardRes*>(&op)) {
        s << "uid " << r->Uid << " taken " << List(r->EliminateList) << " score " << r->ReduceScore
          << " locks " << List(r->RevertLockIds) << " streaks "
          << (r->UndoStreakResList ? r->UndoStreakResList->size() : 0);
    } else if (auto* r = dynamic_cast<const QoroMoveTableRes*>(&op)) {
        s << "from " << r->FromPos.x << "/" << r->FromPos.y << " to " << r->ToPos.x << "/" << r->ToPos.y
          << (r->IsEnd ? " end" : "");
    } else if (auto* r = dynamic_cast<const QoroUpdateStreakData*>(&op)) {
        s << "slot " << r->Index << " color " << r->StreakCardType;
    } else if (auto* r = dynamic_cast<const QoroUndoBreakStreakData*>(&op)) {
        s << "num " << r->LuaStreakData->CurrentNum;
    } else if (auto* r = dynamic_cast<const QoroRewardStreakBonus*>(&op)) {
        s << "color " << r->StreakCardType << (r->IsDoubleReward ? " double" : "") << " score " << r->AddScore
          << " coins " << r->AddCoins << " cards " << Uids(r->AddCards) << " next "
          << r->NextBonus->BonusType;
    } else if (auto* r = dynamic_cast<const QoroUndoRewardStreakData*>(&op)) {
        s << "score " << r->ReduceScore << " cards " << List(r->AddCardUids) << " num "
          << r->LuaStreakData->CurrentNum;
    } else if (auto* r = dynamic_cast<const QoroFlipCardRes*>(&op)) {
        // A false IsPositive is printed as well, so a card turned the wrong way shows up as a
        // changed row.
        s << "uid " << r->Uid << (r->IsPositive ? " up" : " down");
    } else if (auto* r = dynamic_cast<const QoroFlipBonusCardRes*>(&op)) {
        s << "uid " << r->Uid << " cards " << Uids(r->AddCards);
    } else if (auto* r = dynamic_cast<const QoroUndoFlipBonusCardRes*>(&op)) {
        s << "uid " << r->Uid << " cards " << List(r->AddCardUids);
    } else if (auto* r = dynamic_cast<const QoroChangeBombTurnsRes*>(&op)) {
        s << "uid " << r->Uid << " turns " << r->RemainTurns;
    } else if (auto* r = dynamic_cast<const QoroChangeChangeChangeCardNumRes*>(&op)) {
        s << "uid " << r->Uid << " num " << r->Num;
    } else if (auto* r = dynamic_cast<const QoroFlipSuperCardRes*>(&op)) {
        s << "uid " << r->Uid << " to " << r->TargetPileType << "." << r->Index;
    } else if (auto* r = dynamic_cast<const QoroUndoFlipSuperCardRes*>(&op)) {
        s << "uid " << r->Uid << " index " << r->Index;
    } else if (auto* r = dynamic_cast<const QoroCardResponse*>(&op)) {
        s << "uid " << r->Uid;  // the strip records
    } else if (auto* r = dynamic_cast<const QoroPlaySuperSkillRes*>(&op)) {
        s << "cards " << Uids(r->Cards);
    } else if (auto* r = dynamic_cast<const QoroPlayRemoveCardsSkillRes*>(&op)) {
        s << "uids " << List(r->Uids);
    }
    // A record type without a branch gives an empty string. Its row still checks that the record
    // came, at which depth and of which kind.
    return s.str();
}

// Writes the record before its children and goes one level deeper for each generation, so a record
// with a child and a grandchild gives depths 0, 1, 2. Depth and order together preserve the shape
// of the tree.
inline void AddRows(const QoroGame::ResponsePtr& op, int depth, std::vector<Row>& rows) {
    rows.push_back(
        {depth, QoroGame::OperationTypeName(op->OpType) + " " + QoroGame::GameEventTypeName(op->EventType),
         Fields(*op)});
    // A null child list marks a leaf and ends the recursion.
    if (op->ChildOpList)
        for (const auto& child : *op->ChildOpList) AddRows(child, depth + 1, rows);
}

// The response as the scripts replay it: top-level records in order, each
// followed by its subtree in child order.
inline std::vector<Row> Rows(const QoroGame::QoroResponse& response) {
    std::vector<Row> rows;
    for (const auto& op : response.ChildOpList) AddRows(op, 0, rows);
    return rows;
}

// A table card with a fixed face: num 0 king ... 12 queen, colour 0 spade,
// 1 heart, 2 club, 3 diamond.
inline QoroGame::CardData FaceCard(int id, float x, int num, int color, std::vector<int> father = {},
                                   std::vector<int> son = {}) {
    // The vertical position is always 0, so cards made here differ in place only by x. Which card
    // covers which comes from the father and son lists, and the caller has to keep the two in
    // step.
    QoroGame::CardData c = Card(id, x, 0, std::move(father), std::move(son));
    c.num = num;
    c.colorType = color;
    return c;
}

// The pattern code of one exact face, for guide draw piles.
constexpr int Code(int num, int color) {
    // Each colour takes a block of 13 codes: the king of hearts is 0 + 13 = 13, the queen of
    // diamonds 12 + 39 = 51. Codes are unique only for num 0 to 12.
    return num + 13 * color;
}

// A level of the given cards whose draw pile is dealt from `bottom` (first
// code at the bottom, the last one turned at the end of the deal).
inline std::unique_ptr<QoroGame::LevelData> Level(std::vector<QoroGame::CardData> cards,
                                                  std::vector<int> bottom) {
    auto level = std::make_unique<QoroGame::LevelData>();
    level->cardArr = std::move(cards);
    // Fixed rewards keep the coins in the golden rows independent of any level file.
    level->eliminateReward = {1, 2};
    level->remainCardsReward = {10, 5};
    level->hg = true;
    level->GuideData = std::make_shared<QoroGame::GuideData>();
    // The draw pile is given through the guide data, which is why Level creates that object and
    // sets hg even for tests that have nothing to do with a guide.
    level->GuideData->BottomList = std::move(bottom);
    return level;
}

class PlayTest : public GameTest {
protected:
    using RequestType = QoroGame::RequestType;

    void SetUp() override {
        GameTest::SetUp();
        // Bound after the base set-up, so this recorder is the one in place when the test body
        // starts.
        QoroGame::IGameApi::Bind(&api);
    }

    // A room on the level, started and dealt.
    QoroGame::BattleRoom& Deal(std::unique_ptr<QoroGame::LevelData> level, std::vector<int> skills = {},
                               int seed = 1) {
        Open(std::move(level), std::move(skills), seed);
        // The order is that of a real deal. A failed step is reported with its number and the loop
        // goes on, because gtest's fatal assertions cannot be used in a function that returns a
        // value.
        for (RequestType type :
             {RequestType::StartGame, RequestType::ShowTable, RequestType::ShowBottom, RequestType::DealOver})
            EXPECT_TRUE(Send(type)) << static_cast<int>(type);
        return *room;
    }
    void Open(std::unique_ptr<QoroGame::LevelData> level, std::vector<int> skills = {}, int seed = 1) {
        room = std::make_shared<QoroGame::BattleRoom>(0, &skills);
        // The room takes over the level, so the caller's pointer is empty afterwards. No request
        // is sent yet, which lets a test look at a room before its start.
        room->SetData(1, std::move(level), seed, nullptr);
    }
    bool Send(RequestType type, int pi0 = 0) {
        // The request is kept in last, so a test can read its result code after the call, also
        // when it was refused.
        last = QoroGame::Request::CreateRequest(type);
        last->PI0 = pi0;
        return room->ProcessRequest(last);
    }
    // Sends and answers the rows of what reached the scripts (none when refused).
    std::vector<Row> Play(RequestType type, int pi0 = 0) {
        size_t before = api.responses.size();
        Send(type, pi0);
        // Whether anything arrived is judged by the number of recorded responses, not by the
        // return value. Only the newest response is turned into rows.
        return api.responses.size() == before ? std::vector<Row>{} : Rows(*api.responses.back());
    }
    QoroGame::BaseCard* Table(int index) const {
        // A negative index becomes a huge size_t, so at() throws for it just as for one past the
        // end.
        return room->RoomTableData->TableList.at(static_cast<size_t>(index));
    }
    int Uid(int index) const { return Table(index)->Uid(); }
    std::vector<int> BottomUids() const {
        std::vector<int> uids;
        for (auto* card : room->RoomBottomData->BottomList) uids.push_back(card->Uid());
        return uids;
    }

    // Declared before the room, so it is destroyed after it and the room can still reach it while
    // it is being torn down.
    RecordingGameApi api;
    std::shared_ptr<QoroGame::BattleRoom> room;
    QoroGame::RequestPtr last;
};

}  // namespace gametest
