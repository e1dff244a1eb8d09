/*
 * Defines the concrete records that make up a response tree, one class for each kind of game
 * operation. A constructor fixes the operation and event type, so code that builds a record
 * supplies only the payload, and further records are hung beneath it with AddChildOp. Readers then
 * find a record by its event type, or by its class through RecordCast and FirstChild. Four classes
 * here carry a kind tag that makes this class test a plain comparison. Every payload field has a
 * default, so a record can be made empty and filled in later.
 */
#pragma once
#include <vector>

#include "game/level/GuideData.h"
#include "game/records/LuaCardData.h"
#include "game/records/LuaCardInfo.h"
#include "game/records/LuaGameData.h"
#include "game/records/LuaLockData.h"
#include "game/response/GameEventType.h"
#include "game/response/QoroBaseResponse.h"
#include "platform/engine/Math.h"

namespace QoroGame {

using UidArray = std::optional<std::vector<int>>;
using LockArray = std::optional<std::vector<LuaLockDataPtr>>;

// The base class stores both types as plain ints, and a scoped enum does not convert to int by
// itself, hence these two helpers.
constexpr int ToInt(OperationType t) {
    return static_cast<int>(t);
}
constexpr int ToInt(GameEventType t) {
    return static_cast<int>(t);
}

// A record whose types are given: the deal-over main operation and the quit.
class QoroCommonResponse : public QoroBaseResponse {
  public:
    // Takes raw numbers without checking them against the enums; the overload below is the one
    // that limits callers to named values.
    QoroCommonResponse(int opType, int eventType) : QoroBaseResponse(opType, eventType) {}
    QoroCommonResponse(OperationType opType, GameEventType eventType)
        : QoroBaseResponse(ToInt(opType), ToInt(eventType)) {}
    const char* ClassName() const override { return "QoroCommonResponse"; }
};

// Base of the game-operation records of fixed event type.
class QoroGameOpResponse : public QoroBaseResponse {
  protected:
    // Protected, so only a derived class can choose the event type. The operation type is GameOp
    // for all of them, which leaves EventType to tell these records apart.
    explicit QoroGameOpResponse(GameEventType e) : QoroBaseResponse(ToInt(OperationType::GameOp), ToInt(e)) {}
};

// Both handles default to null, so a reader has to test each before using it.
class QoroRefreshGameViewRes : public QoroGameOpResponse {
  public:
    LuaGameDataPtr GameData;
    GuideDataPtr GuideData;
    explicit QoroRefreshGameViewRes(LuaGameDataPtr gameData = nullptr, GuideDataPtr guideData = nullptr)
        : QoroGameOpResponse(GameEventType::RefreshGameView),
          GameData(std::move(gameData)),
          GuideData(std::move(guideData)) {}
    const char* ClassName() const override { return "QoroRefreshGameViewRes"; }
};

// The two lists are optional, so an absent list and an empty one are different states; the default
// constructor leaves the locks absent.
class QoroDealTableRes : public QoroGameOpResponse {
  public:
    CardArray CardDataArray;
    LockArray LockDataArray;
    int MoveType = 0;  // MovementType
    int MoveParam1 = 0;
    int MoveParam2 = 0;
    QoroDealTableRes() : QoroGameOpResponse(GameEventType::DealTable) {}
    QoroDealTableRes(CardArray cards, LockArray locks, int moveType, int p1, int p2)
        : QoroGameOpResponse(GameEventType::DealTable),
          CardDataArray(std::move(cards)),
          LockDataArray(std::move(locks)),
          MoveType(moveType),
          MoveParam1(p1),
          MoveParam2(p2) {}
    // Replaces the three movement values together, for a record whose cards are filled in before
    // its movement is known. Until then all three are 0.
    void SetMovement(int moveType, int p1, int p2) {
        MoveType = moveType;
        MoveParam1 = p1;
        MoveParam2 = p2;
    }
    const char* ClassName() const override { return "QoroDealTableRes"; }
};

class QoroDealBottomRes : public QoroGameOpResponse {
  public:
    CardArray CardDataArray;
    LuaCardDataPtr WindmillCard;  // absent without the windmill skill
    QoroDealBottomRes() : QoroGameOpResponse(GameEventType::DealBottom) {}
    QoroDealBottomRes(CardArray cards, LuaCardDataPtr windmill)
        : QoroGameOpResponse(GameEventType::DealBottom),
          CardDataArray(std::move(cards)),
          WindmillCard(std::move(windmill)) {}
    const char* ClassName() const override { return "QoroDealBottomRes"; }
};

// Has no payload of its own: whatever it reports beyond its type pair has to hang beneath it as
// child records.
class QoroUndoLastRes : public QoroGameOpResponse {
  public:
    QoroUndoLastRes() : QoroGameOpResponse(GameEventType::UndoLast) {}
    const char* ClassName() const override { return "QoroUndoLastRes"; }
};

// Tagged class: RecordCast compares Kind() with kKind and then casts statically. Both halves must
// stay in step. Without the Kind() override the record would answer Other and RecordCast would
// return null for it; without final, TaggedRecord would no longer hold and the cast would fall
// back to dynamic_cast.
class QoroSupplyCardRes final : public QoroGameOpResponse {
  public:
    static constexpr RecordKind kKind = RecordKind::SupplyCard;
    int Uid = 0;
    int PileIndex = 0;  // on the foundation
    LuaCardInfo CardInfo;
    explicit QoroSupplyCardRes(int uid = 0, int pileIndex = 0, LuaCardInfo info = {})
        : QoroGameOpResponse(GameEventType::SupplyCard), Uid(uid), PileIndex(pileIndex), CardInfo(info) {}
    const char* ClassName() const override { return "QoroSupplyCardRes"; }
    RecordKind Kind() const override { return kKind; }
};

// Goes out under the event type SyncOption (11), so look for that value, not the class name, when
// following it by event type.
class QoroCacheOpCountChangedRes : public QoroGameOpResponse {
  public:
    int Count = 0;  // moves that can be undone
    explicit QoroCacheOpCountChangedRes(int count = 0)
        : QoroGameOpResponse(GameEventType::SyncOption), Count(count) {}
    const char* ClassName() const override { return "QoroCacheOpCountChangedRes"; }
};

// Tagged like QoroSupplyCardRes, so the same rule about final, kKind and Kind() applies.
class QoroEliminateCardRes final : public QoroGameOpResponse {
  public:
    static constexpr RecordKind kKind = RecordKind::EliminateCard;
    int Uid = 0;
    int PileIndex = 0;  // on the foundation
    int RewardCoin = 0;
    int RewardScore = 0;
    int HitCount = 0;  // run length after this card
    int UnlockId = 0;  // lock whose condition the card met, 0 for none
    // Meaningful only when UnlockId is not 0; its own default is also 0, so it cannot show by
    // itself whether a lock was met.
    int UnlockIndex = 0;
    // Seven ints in a row: the compiler accepts them in any order, so check call sites against
    // this list when adding or moving a parameter.
    explicit QoroEliminateCardRes(int uid = 0, int pileIndex = 0, int coin = 0, int score = 0,
                                  int hitCount = 0, int unlockId = 0, int unlockIndex = 0)
        : QoroGameOpResponse(GameEventType::EliminateTableCard),
          Uid(uid),
          PileIndex(pileIndex),
          RewardCoin(coin),
          RewardScore(score),
          HitCount(hitCount),
          UnlockId(unlockId),
          UnlockIndex(unlockIndex) {}
    const char* ClassName() const override { return "QoroEliminateCardRes"; }
    RecordKind Kind() const override { return kKind; }
};

// The vectors are not points: the first component is a centre and the second a width. A table
// reaching from x = -300 to x = 300 is (0, 600), and its left edge is 0 - 600 / 2 = -300.
class QoroMoveTableRes : public QoroGameOpResponse {
  public:
    platform::Vector2 FromPos;  // (centre x, width) before
    platform::Vector2 ToPos;    // (centre x, width) after
    bool IsEnd = false;
    explicit QoroMoveTableRes(platform::Vector2 from = {}, platform::Vector2 to = {}, bool isEnd = false)
        : QoroGameOpResponse(GameEventType::MoveTable), FromPos(from), ToPos(to), IsEnd(isEnd) {}
    const char* ClassName() const override { return "QoroMoveTableRes"; }
};

// Sent as AddFiveCard, but the number of cards is whatever the list holds; nothing here holds it
// to five.
class QoroBuyBottomCardsRes : public QoroGameOpResponse {
  public:
    CardArray Cards;
    QoroBuyBottomCardsRes() : QoroGameOpResponse(GameEventType::AddFiveCard) {}
    QoroBuyBottomCardsRes(CardArray cards)
        : QoroGameOpResponse(GameEventType::AddFiveCard), Cards(std::move(cards)) {}
    const char* ClassName() const override { return "QoroBuyBottomCardsRes"; }
};

class QoroUndoSupplyCardRes : public QoroGameOpResponse {
  public:
    int Uid = 0;
    // Counts in a different pile from the index in QoroSupplyCardRes, so the index of the forward
    // record cannot be reused here.
    int PileIndex = 0;  // in the draw pile
    explicit QoroUndoSupplyCardRes(int uid = 0, int pileIndex = 0)
        : QoroGameOpResponse(GameEventType::UndoSupply), Uid(uid), PileIndex(pileIndex) {}
    const char* ClassName() const override { return "QoroUndoSupplyCardRes"; }
};

// Counterpart of QoroEliminateCardRes; the index here is a place on the table, where the forward
// record gives one on the foundation.
class QoroUndoEliminateCardRes : public QoroGameOpResponse {
  public:
    int Uid = 0;
    int PileIndex = 0;  // table index
    int ReduceScore = 0;
    int RevertLockId = 0;
    int RevertLockIndex = 0;
    explicit QoroUndoEliminateCardRes(int uid = 0, int pileIndex = 0, int reduceScore = 0, int lockId = 0,
                                      int lockIndex = 0)
        : QoroGameOpResponse(GameEventType::UndoEliminate),
          Uid(uid),
          PileIndex(pileIndex),
          ReduceScore(reduceScore),
          RevertLockId(lockId),
          RevertLockIndex(lockIndex) {}
    const char* ClassName() const override { return "QoroUndoEliminateCardRes"; }
};

class QoroBuySuperCardRes : public QoroGameOpResponse {
  public:
    int Uid = 0;
    explicit QoroBuySuperCardRes(int uid = 0) : QoroGameOpResponse(GameEventType::BuySuperCard), Uid(uid) {}
    const char* ClassName() const override { return "QoroBuySuperCardRes"; }
};

// Apart from IsWin the constructor takes eight ints by position, so a new value is best added at
// the end, where existing calls keep their meaning.
class QoroGameFinishedRes : public QoroGameOpResponse {
  public:
    bool IsWin = false;
    int Star = 0;
    int GameWon = 0;  // coins of the game
    int PassWon = 0;
    int BottomRewardStart = 0;
    int BottomRewardIncrement = 0;
    int BestHitRecord = 0;
    int CommonHitRecord = 0;
    int BaseHitRecord = 0;
    explicit QoroGameFinishedRes(bool isWin = false, int star = 0, int gameWon = 0, int passWon = 0,
                                 int rewardStart = 0, int rewardIncrement = 0, int best = 0, int common = 0,
                                 int base = 0)
        : QoroGameOpResponse(GameEventType::GameFinished),
          IsWin(isWin),
          Star(star),
          GameWon(gameWon),
          PassWon(passWon),
          BottomRewardStart(rewardStart),
          BottomRewardIncrement(rewardIncrement),
          BestHitRecord(best),
          CommonHitRecord(common),
          BaseHitRecord(base) {}
    const char* ClassName() const override { return "QoroGameFinishedRes"; }
};

// Children: QoroRemoveBombFeaturesRes.
class QoroRemoveBombsRes : public QoroGameOpResponse {
  public:
    QoroRemoveBombsRes() : QoroGameOpResponse(GameEventType::RemoveBombs) {}
    const char* ClassName() const override { return "QoroRemoveBombsRes"; }
};

// Children: QoroRemoveChangeFeaturesRes.
class QoroRemoveChangesRes : public QoroGameOpResponse {
  public:
    QoroRemoveChangesRes() : QoroGameOpResponse(GameEventType::RemoveChanges) {}
    const char* ClassName() const override { return "QoroRemoveChangesRes"; }
};

// Tagged, see QoroSupplyCardRes. One record covers all the cards taken at once instead of one
// record per card.
class QoroActiveWindmillCardRes final : public QoroGameOpResponse {
  public:
    static constexpr RecordKind kKind = RecordKind::ActiveWindmillCard;
    int Uid = 0;
    int PileIndex = 0;  // in the draw pile
    UidArray EliminateList;
    // Matched to EliminateList by index: with cards {12, 7} and rewards {3, 5}, card 12 brings 3
    // coins and card 7 brings 5. The two must be built together and keep equal length.
    UidArray EliminateRewardList;  // coins per taken card, same order
    int AllEliminateRewardScore = 0;
    UidArray EliminateLocks;
    // The tree walks and FirstChild follow ChildOpList alone, so they do not reach these records;
    // a reader must go through this field. Its buffer is likewise not handed to RecordLists when
    // the record goes away.
    RecordArray StreakResList;  // held only here, not as children
    QoroActiveWindmillCardRes() : QoroGameOpResponse(GameEventType::ActiveWindmill) {}
    QoroActiveWindmillCardRes(int uid, int pileIndex, UidArray eliminate, UidArray rewards, int score,
                              UidArray locks, RecordArray streaks)
        : QoroGameOpResponse(GameEventType::ActiveWindmill),
          Uid(uid),
          PileIndex(pileIndex),
          EliminateList(std::move(eliminate)),
          EliminateRewardList(std::move(rewards)),
          AllEliminateRewardScore(score),
          EliminateLocks(std::move(locks)),
          StreakResList(std::move(streaks)) {}
    const char* ClassName() const override { return "QoroActiveWindmillCardRes"; }
    RecordKind Kind() const override { return kKind; }
};

// Tagged, see QoroSupplyCardRes. Carries one total to take back instead of a reward per card.
class QoroUndoActiveWindmillCardRes final : public QoroGameOpResponse {
  public:
    static constexpr RecordKind kKind = RecordKind::UndoActiveWindmillCard;
    int Uid = 0;
    UidArray EliminateList;
    int ReduceScore = 0;
    UidArray RevertLockIds;
    // As with StreakResList, walks do not reach records through this field.
    RecordArray UndoStreakResList;
    QoroUndoActiveWindmillCardRes() : QoroGameOpResponse(GameEventType::UndoActiveWindmill) {}
    QoroUndoActiveWindmillCardRes(int uid, UidArray eliminate, int reduceScore, UidArray locks,
                                  RecordArray streaks)
        : QoroGameOpResponse(GameEventType::UndoActiveWindmill),
          Uid(uid),
          EliminateList(std::move(eliminate)),
          ReduceScore(reduceScore),
          RevertLockIds(std::move(locks)),
          UndoStreakResList(std::move(streaks)) {}
    const char* ClassName() const override { return "QoroUndoActiveWindmillCardRes"; }
    RecordKind Kind() const override { return kKind; }
};

}  // namespace QoroGame
