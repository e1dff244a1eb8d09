/*
 * Builds the table, then applies clicks and windmills to it and takes them back. A move changes
 * table, locks, hit run and score in one go, and writes what it did into the main record before
 * passing the request on, because links behind read it. Undo works from that old record instead of
 * working the values out again: the links behind are undone first, then cards, locks, hits and
 * score are put back. Locks form a tree through their child lists: a lock can only be worked on
 * once its own parents are open.
 */
#include "game/system/TableSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/cards/BaseCard.h"
#include "game/data/GameUtil.h"
#include "game/deck/CardGroup.h"
#include "game/deck/SeedCtrlTableGenerator.h"
#include "game/room/BattleRoom.h"
#include "platform/text/Format.h"

namespace QoroGame {

TableSystem::TableSystem(BattleRoom& room) : BaseSystem(room) {
    On(RequestType::ClickCard, &TableSystem::ClickCard);
    On(RequestType::ActiveWindmill, &TableSystem::ActiveWindmillCard);
    OnUndo(RequestType::ClickCard, &TableSystem::UndoClickCard);
    OnUndo(RequestType::ActiveWindmill, &TableSystem::UndoActiveWindmillCard);
}

// The start and show requests are handled here without calling Next, so links behind this one do
// not see them; a link that needs to act on them has to stand ahead. Other types go through the
// handlers registered in the constructor.
void TableSystem::Process(Request& request) {
    if (request.ReqType == static_cast<int>(RequestType::ShowTable))
        DealTable(*_context, request);
    else if (request.ReqType == static_cast<int>(RequestType::StartGame))
        GenTable(*_context, request);
    else
        BaseSystem::Process(request);
}

void TableSystem::GenTable(BattleRoom& room, Request& /*request*/) {
    room.CardGroup = std::make_unique<QoroGame::CardGroup>(room);
    std::map<int, LuaCardInfo> faces = SeedCtrlTableGenerator().GenerateTableCard(room);
    const auto& cardArr = room.LevelData->cardArr;
    std::vector<BaseCard*> cards;
    cards.reserve(cardArr.size());
    for (const CardData& data : cardArr) {
        // The layer depth of a card depends on the cards around it, so the whole layout is passed
        // along with its id.
        auto pile = PileData::CreateTablePileData(data, GameUtil::GetParentLayerDepth(data.id, cardArr));
        auto face = faces.find(data.id);
        // A card for which the generator gave no face is still created, with a default
        // LuaCardInfo.
        LuaCardInfo info = face != faces.end() ? face->second : LuaCardInfo{};
        cards.push_back(room.RegisterCard(BaseCard::CreateCard(data, info, std::move(pile))));
    }
    const auto& locks = room.LevelData->lockList;
    room.RoomTableData = std::make_unique<QoroGame::RoomTableData>(static_cast<int>(cards.size()),
                                                                   static_cast<int>(locks.size()));
    room.RoomTableData->Init(cards, locks);
}

void TableSystem::DealTable(BattleRoom& room, Request& request) {
    const RoomTableData& table = *room.RoomTableData;
    std::vector<LuaCardDataPtr> cards;
    cards.reserve(table.TableList.size());
    // Skill super cards are reported by their skill.
    for (const BaseCard* card : table.TableList)
        if (card->CardType() != CardType::SkillSuper) cards.push_back(card->GetLuaCardData());
    std::vector<LuaLockDataPtr> locks;
    locks.reserve(table.LockList.size());
    for (const auto& lock : table.LockList) locks.push_back(lock->GetLuaLockData());

    auto res = MakeRecord<QoroDealTableRes>(std::move(cards), std::move(locks), 0, 0, 0);
    // Other movement types keep the three zeros given above. For horizontal movement the width and
    // the smallest x are both rounded up: 12.3 becomes 13, and -6.4 becomes -6.
    if (table.MovementType == MovementType::Vertical) {
        res->SetMovement(static_cast<int>(MovementType::Vertical), table.VerticalCount, 0);
    } else if (table.MovementType == MovementType::Horizontal) {
        res->SetMovement(static_cast<int>(MovementType::Horizontal),
                         static_cast<int>(std::ceil(table.TableBounds.size().x)),
                         static_cast<int>(std::ceil(table.TableBounds.min().x)));
    }
    request.set_MainOp(std::move(res));
}

namespace {
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void TableSystem::ClickCard(Request& request) {
    if (!request.IsSuccess()) return;
    BattleRoom& room = *_context;
    RoomTableData& table = *room.RoomTableData;
    int index = request.PI0;
    BaseCard* card = index >= 0 && static_cast<size_t>(index) < table.TableList.size()
                         ? table.TableList[static_cast<size_t>(index)]
                         : nullptr;
    // The null test has to come first, as the others read the card. A card can stay in TableList
    // after it has left the table, so InTableList decides whether it is still there. Nothing has
    // been changed yet, so a refused click needs no clean-up.
    if (!card || !Contains(table.InTableList, card->Uid()) || !card->PileData()->CanTrigger() ||
        table.IsCardInLock(*card) || !GameUtil::CanEliminateCard(card, room.CurrentCard())) {
        request.set_IsSuccess(false);
        return;
    }

    auto made = MakeRecord<QoroEliminateCardRes>(card->Uid());
    QoroEliminateCardRes* res = made.get();  // held by the request from here on
    TableLock* lock = nullptr;
    int condition = 0;
    // One click meets at most one condition. Only when that opens the lock for good do its
    // children lose it as a parent; a lock with conditions left keeps them waiting.
    if (IsFinishLockCondition(*card, lock, condition)) {
        res->UnlockId = lock->Uid;
        res->UnlockIndex = condition;
        if (lock->IsUnlocked()) RemoveOtherLockParent(*lock);
    }
    request.set_MainOp(std::move(made));
    res->AddChildOp(table.RemoveTableCard(card));
    room.set_CurrentCard(card);

    QoroGame::RoomResultData& result = *room.RoomResultData;
    int score = result.HitScoreTool.ClickOne();
    // Read after ClickOne, so the coin reward goes by the run as this click left it.
    int hits = result.HitScoreTool.HitCount;
    const Vector2Int& reward = room.LevelData->eliminateReward;
    int coins = GameUtil::GetCoinReward(reward.x, reward.y, hits);
    result.GameWon += coins;
    result.AddStarScore(score);

    res->PileIndex = card->PileData()->PileIndex;
    res->RewardCoin = coins;
    res->RewardScore = score;
    res->HitCount = hits;
    // Passed on only now, when the record is complete: the streak link reads the card's uid from
    // it.
    Next(request);
}

// Goes through the locks in list order and stops at the first hit, so a card that would suit two
// locks counts for the earlier one only. Use lock and index only when the result is true.
bool TableSystem::IsFinishLockCondition(const BaseCard& card, TableLock*& lock, int& index) const {
    for (const auto& candidate : _context->RoomTableData->LockList) {
        if (candidate->IsUnlocked() || !candidate->ParentLock.empty()) continue;
        if (!candidate->TryFinishCondition(&card, index)) continue;
        lock = candidate.get();
        return true;
    }
    return false;
}

// Called once a lock is open. If lock 1 is the only parent of lock 2, lock 2 has no parent left
// afterwards, and later clicks can meet its conditions. A child uid without a lock throws.
void TableSystem::RemoveOtherLockParent(const TableLock& lock) const {
    for (int uid : lock.ChildrenLock) {
        TableLock* child = _context->RoomTableData->GetLock(uid);
        if (!child)
            throw std::runtime_error(platform::Format("RemoveOtherLockParent error null lock {0}", uid));
        child->RemoveParent(lock);
    }
}

// The counterpart of RemoveOtherLockParent, for a lock that closes again; its children are blocked
// once more.
void TableSystem::AddOtherLockParent(const TableLock& lock) const {
    for (int uid : lock.ChildrenLock) {
        TableLock* child = _context->RoomTableData->GetLock(uid);
        if (!child) throw std::runtime_error(platform::Format("AddOtherLockParent error null lock {0}", uid));
        child->AddParent(lock);
    }
}

TableLock& TableSystem::LockOrThrow(int lockId) const {
    TableLock* lock = _context->RoomTableData->GetLock(lockId);
    if (!lock) throw std::runtime_error(platform::Format("RevertLock error null lock with id {0}", lockId));
    return *lock;
}

TableLockCondition TableSystem::RevertLock(int lockId, int index) const {
    TableLock& lock = LockOrThrow(lockId);
    // Must be read before the condition is put back, which can close the lock. Take a lock with
    // two conditions: undoing the second click finds it open and links the children again, while
    // undoing the first finds it closed and must not add the parent twice.
    bool wasOpen = lock.IsUnlocked();
    TableLockCondition condition = lock.RevertCondition(index);
    if (wasOpen) AddOtherLockParent(lock);
    return condition;
}

// Needs no test for an open lock: the ids come from the windmill's own record, which lists just
// the locks it opened, and each of those had released its children.
void TableSystem::RevertLockByWindmill(int lockId) const {
    TableLock& lock = LockOrThrow(lockId);
    lock.RevertByWindmill();
    AddOtherLockParent(lock);
}

void TableSystem::UndoClickCard(Request& undoRequest) {
    const Request& old = *undoRequest.OldRequest;
    auto oldRes = RecordCast<QoroEliminateCardRes>(old.MainOp().get());
    BattleRoom& room = *_context;
    // The clicked card must still lie on the foundation; checked before the
    // links behind undo their part.
    auto onFoundation = [&room](int uid) {
        auto it = room.AllCardsDic.find(uid);
        return it != room.AllCardsDic.end() && it->second->PileData()->PileType == CardPileType::Core;
    };
    if (!old.IsSuccess() || !oldRes || !onFoundation(oldRes->Uid)) {
        undoRequest.set_IsSuccess(false);
        return;
    }
    // The click did its own part before Next, so the links behind are undone before this one.
    NextUndo(undoRequest);

    BaseCard* card = room.PopCurrentCard(oldRes->Uid);
    ResponsePtr move = room.RoomTableData->ReturnTableCard(card);
    auto res = MakeRecord<QoroUndoEliminateCardRes>(card->Uid(), card->PileData()->PileIndex);
    // Only a positive id counts as a lock the click worked on, so lock uids have to be above 0.
    if (oldRes->UnlockId > 0) {
        TableLockCondition condition = RevertLock(oldRes->UnlockId, oldRes->UnlockIndex);
        res->RevertLockId = oldRes->UnlockId;
        res->RevertLockIndex = condition.Index;
    }
    // Taken from the click's record, since the hit run may no longer give the same score.
    res->ReduceScore = oldRes->RewardScore;
    res->AddChildOp(std::move(move));
    room.RoomResultData->HitScoreTool.UndoClick();
    room.RoomResultData->ReduceStarScore(res->ReduceScore);
    undoRequest.MainOp()->AddChildOp(std::move(res));
}

void TableSystem::ActiveWindmillCard(Request& request) {
    if (!request.IsSuccess()) return;
    BattleRoom& room = *_context;
    RoomTableData& table = *room.RoomTableData;
    auto main = request.MainOpAs<QoroActiveWindmillCardRes>();

    // All cards are chosen before any is removed or any lock is opened, so a card that this
    // windmill uncovers or unlocks stays on the table.
    std::vector<BaseCard*> taken;
    for (int uid : table.InTableList) {
        BaseCard* card = table.TableDic.at(uid);
        if (card->IsPositive() && card->PileData()->CanTrigger() && !table.IsCardInLock(*card))
            taken.push_back(card);
    }
    main->AddChildOp(table.RemoveTableCards(taken));

    // Collected before any is opened, because opening a lock frees its children. If lock 1 is the
    // parent of lock 2, a single loop would open 1, find 2 without a parent and open it as well;
    // this way 2 stays closed.
    std::vector<TableLock*> opened;
    for (const auto& lock : table.LockList)
        if (!lock->IsUnlocked() && lock->ParentLock.empty()) opened.push_back(lock.get());
    main->EliminateLocks.emplace();
    for (TableLock* lock : opened) {
        main->EliminateLocks->push_back(lock->Uid);
        lock->UnlockByWindmill();
        RemoveOtherLockParent(*lock);
    }

    QoroGame::RoomResultData& result = *room.RoomResultData;
    const Vector2Int& reward = room.LevelData->eliminateReward;
    main->EliminateList.emplace();
    main->EliminateRewardList.emplace();
    int coinSum = 0, scoreSum = 0;
    // Each card counts as a click of its own, so the run grows from card to card and so can the
    // reward. The two lists run in parallel: entry i of EliminateRewardList holds the coins for
    // entry i of EliminateList. With no free card both are present but empty.
    for (BaseCard* card : taken) {
        scoreSum += result.HitScoreTool.ClickOne();
        int coins = GameUtil::GetCoinReward(reward.x, reward.y, result.HitScoreTool.HitCount);
        main->EliminateList->push_back(card->Uid());
        main->EliminateRewardList->push_back(coins);
        coinSum += coins;
    }
    result.GameWon += coinSum;
    result.AddStarScore(scoreSum);
    main->AllEliminateRewardScore = scoreSum;
    Next(request);
}

void TableSystem::UndoActiveWindmillCard(Request& undoRequest) {
    const Request& old = *undoRequest.OldRequest;
    auto oldRes = RecordCast<QoroActiveWindmillCardRes>(old.MainOp().get());
    if (!old.IsSuccess() || !oldRes) {
        undoRequest.set_IsSuccess(false);
        return;
    }
    NextUndo(undoRequest);

    BattleRoom& room = *_context;
    // Stays null if the old record has no list; the hit loop below then undoes nothing.
    const std::vector<int>* uids = oldRes->EliminateList ? &*oldRes->EliminateList : nullptr;
    ResponsePtr move = room.RoomTableData->ReturnTableCards(uids);
    // The draw pile's undo adds this record to the main response, so it has to have run by now;
    // this link only fills in the table's share.
    auto res = undoRequest.MainOp()->FirstChild<QoroUndoActiveWindmillCardRes>();
    if (!res) throw std::logic_error("the draw pile's undo record of the windmill is missing");
    res->RevertLockIds.emplace();
    if (oldRes->EliminateLocks)
        for (int uid : *oldRes->EliminateLocks) {
            RevertLockByWindmill(uid);
            res->RevertLockIds->push_back(uid);
        }
    res->EliminateList = oldRes->EliminateList;
    res->ReduceScore = oldRes->AllEliminateRewardScore;
    res->AddChildOp(std::move(move));
    // ClickOne ran once per taken card, so a windmill that took five cards needs five UndoClick
    // calls.
    for (size_t i = 0, n = uids ? uids->size() : 0; i < n; ++i) room.RoomResultData->HitScoreTool.UndoClick();
    room.RoomResultData->ReduceStarScore(res->ReduceScore);
}

}  // namespace QoroGame
