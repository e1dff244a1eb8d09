/*
 * Tracks which cards lie in view, out of view or off the table, and slides the view of a wide
 * table. Init has to run first, since it fills the lists and the uid lookup the other methods rely
 * on. Removing a card parks its pile data by uid, and returning it takes that data back. Either
 * may end in AutoMoveHorizontal, which renews the bounds, the view lists and the end flag
 * together, so these agree after each slide.
 */
#include "game/table/RoomTableData.h"

#include <algorithm>
#include <stdexcept>

#include "framework/EzDebug.h"
#include "framework/QOROConst.h"
#include "game/cards/NumberCard.h"
#include "game/response/GameResponses.h"

namespace QoroGame {

namespace {
void Erase(std::vector<int>& list, int uid) {
    auto it = std::find(list.begin(), list.end(), uid);
    if (it != list.end()) list.erase(it);
}
// Ignores z, so depth never decides whether a card is in view.
bool Contains2D(const Bounds& b, platform::Vector3 p) {
    auto lo = b.min(), hi = b.max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}
}  // namespace

RoomTableData::RoomTableData(int cardArrLen, int lockCount) {
    auto n = static_cast<size_t>(std::max(cardArrLen, 0));
    TableList.reserve(n);
    TableDic.reserve(n);
    InTableList.reserve(n);
    LockList.reserve(static_cast<size_t>(std::max(lockCount, 0)));
}

void RoomTableData::Init(const std::vector<BaseCard*>& cardList,
                         const std::vector<TableLockData>& lockDataList) {
    auto type = QoroGame::MovementType::None;
    for (BaseCard* card : cardList) {
        TableList.push_back(card);
        TableDic[card->Uid()] = card;
        int t = static_cast<int>(card->CardType());
        if (std::find(CardTypeList.begin(), CardTypeList.end(), t) == CardTypeList.end())
            CardTypeList.push_back(t);
        const auto& pos = card->PileData()->Pos;
        // Each card can overwrite the type, so the last card in the list that passes a test
        // decides it.
        if (pos.x >= QOROConst::HALF_SCREEN_WIDTH) type = QoroGame::MovementType::Horizontal;
        if (pos.y >= 1280) type = QoroGame::MovementType::Vertical;
    }
    MovementType = type;
    IsMoveEnd = type == QoroGame::MovementType::None;

    for (size_t i = 0; i < lockDataList.size(); ++i)
        LockList.push_back(std::make_unique<TableLock>(static_cast<int>(i) + 1, lockDataList[i]));
    CalcuLockDepend();

    for (BaseCard* card : cardList) {
        if (type != QoroGame::MovementType::None) {
            // A moving table starts with its cards out of view, and the slide at the end of Init
            // reads these bounds.
            card->PileData()->CalcuBounds();
            OutTableList.push_back(card->Uid());
        } else {
            InTableList.push_back(card->Uid());
        }
        // A card joins every lock whose range covers it, so it stays shut until all of those are
        // open.
        for (auto& lock : LockList)
            if (lock->LockAreaCover(card->PileData()->Pos.x)) lock->AddCard(*card);
    }
    if (type == QoroGame::MovementType::Horizontal) AutoMoveHorizontal(true);
}

void RoomTableData::CalcuLockDepend() {
    for (size_t i = 0; i < LockList.size(); ++i)
        for (size_t j = i + 1; j < LockList.size(); ++j) {
            TableLock& a = *LockList[i];
            TableLock& b = *LockList[j];
            // Each pair is linked in one direction at most. If lock 1 covers 0 to 500 from x 250
            // and lock 2 covers 200 to 300 from x 260, each covers the other, and the earlier lock
            // 1 becomes the parent.
            if (a.LockAreaCover(b.Data.Pos.x))
                b.SetParent(a);
            else if (b.LockAreaCover(a.Data.Pos.x))
                a.SetParent(b);
        }
}

void RoomTableData::TakeOff(BaseCard* card) {
    Erase(InTableList, card->Uid());
    // The pile data is kept for PutBack. A uid can be parked only once, so a second removal
    // without a return in between throws.
    if (!DisposedTableDic.emplace(card->Uid(), card->PileData()).second)
        throw std::logic_error("card " + std::to_string(card->Uid()) + " already left the table");
    if (IsSliding()) Erase(LeftHeadList, card->Uid());
}

std::shared_ptr<QoroBaseResponse> RoomTableData::RemoveTableCard(BaseCard* card) {
    TakeOff(card);
    if (IsSliding() && LeftHeadList.empty()) return AutoMoveHorizontal(true);
    return nullptr;
}

std::shared_ptr<QoroBaseResponse> RoomTableData::RemoveTableCards(const std::vector<BaseCard*>& cards) {
    // The whole batch leaves before the left edge is tested, so it causes one slide at most.
    for (BaseCard* card : cards) TakeOff(card);
    if (IsSliding() && LeftHeadList.empty()) return AutoMoveHorizontal(true);
    return nullptr;
}

bool RoomTableData::PutBack(BaseCard* card) {
    auto kept = DisposedTableDic.extract(card->Uid());
    if (kept.empty())
        throw std::out_of_range("card " + std::to_string(card->Uid()) + " never left the table");
    // The old pile data must be back on the card before its bounds are read below. They are
    // compared with the table bounds of the last slide.
    card->ChangePileData(std::move(kept.mapped()));
    InTableList.push_back(card->Uid());
    const Bounds& box = card->PileData()->Bounds;
    return !(Contains2D(TableBounds, box.min()) && Contains2D(TableBounds, box.max()));
}

std::shared_ptr<QoroBaseResponse> RoomTableData::ReturnTableCard(BaseCard* card) {
    bool outside = PutBack(card);
    // Tests the movement type and not IsSliding, because a returned card can make a table that had
    // reached its end slide again.
    if (MovementType == QoroGame::MovementType::Horizontal && outside) return AutoMoveHorizontal(false);
    return nullptr;
}

std::shared_ptr<QoroBaseResponse> RoomTableData::ReturnTableCards(const std::vector<int>* cards) {
    if (!cards || cards->empty()) return nullptr;
    bool outside = false;
    // The |= calls PutBack for every uid; a short-circuiting || would skip the cards after the
    // first one outside.
    for (int uid : *cards) outside |= PutBack(TableDic.at(uid));
    if (MovementType == QoroGame::MovementType::Horizontal && outside) return AutoMoveHorizontal(false);
    return nullptr;
}

std::vector<NumberCard*> RoomTableData::GetTopCards() const {
    std::vector<NumberCard*> top;
    for (int uid : InTableList) {
        BaseCard* card = TableDic.at(uid);
        auto* number = card->As<NumberCard>();
        if (number && card->PileData()->CanTrigger() && !IsCardInLock(*card)) top.push_back(number);
    }
    return top;
}

bool RoomTableData::IsCardInLock(const BaseCard& card) const {
    for (const auto& lock : LockList)
        if (lock->IsCardLocked(card)) return true;
    return false;
}

// The lock still belongs to LockList, so the pointer dies when RemoveAllLock clears the list.
TableLock* RoomTableData::GetLock(int uid) const {
    for (const auto& lock : LockList)
        if (lock->Uid == uid) return lock.get();
    return nullptr;
}

Bounds RoomTableData::GetTableBounds() const {
    Bounds b;
    // Starts from a real card's box, as a default box would stay part of the result. Cards that
    // left the table are in neither list and don't count.
    if (!InTableList.empty())
        b = TableDic.at(InTableList.front())->PileData()->Bounds;
    else if (!OutTableList.empty())
        b = TableDic.at(OutTableList.front())->PileData()->Bounds;
    for (int uid : InTableList) b.Encapsulate(TableDic.at(uid)->PileData()->Bounds);
    for (int uid : OutTableList) b.Encapsulate(TableDic.at(uid)->PileData()->Bounds);
    b.extents.x += QOROConst::HORIZONAL_EXTRA_WIDTH * 0.5f;
    return b;
}

std::shared_ptr<QoroBaseResponse> RoomTableData::AutoMoveHorizontal(bool isIn) {
    Bounds b = GetTableBounds();
    const Bounds& view = StandardHorizonTableBounds;
    // Only the size matters here, since the box is tested as if centred in the view. A width of
    // 1000 spans -527 to 473 and fits, while 1300 would start at -677, so the table has further to
    // slide.
    IsMoveEnd = view.Contains(view.center - b.extents) && view.Contains(view.center + b.extents);

    constexpr float width = QOROConst::HORIZONAL_TABLE_WIDTH, height = QOROConst::SCREEN_HEIGHT;
    Bounds window({b.min().x + width * 0.5f, 0, 0}, {width, height, 0});

    // After a return the left edge may have moved, so all cards are sorted into the window afresh.
    // Otherwise cards already in view stay there.
    if (!isIn) {
        OutTableList.insert(OutTableList.end(), InTableList.begin(), InTableList.end());
        InTableList.clear();
    }
    // Walks backwards so that erasing an entry doesn't shift those still to be visited.
    for (size_t i = OutTableList.size(); i-- > 0;) {
        int uid = OutTableList[i];
        if (!Contains2D(window, TableDic.at(uid)->PileData()->Bounds.center)) continue;
        OutTableList.erase(OutTableList.begin() + static_cast<std::ptrdiff_t>(i));
        InTableList.push_back(uid);
    }

    // These cards hold the view in place: once the last of them is taken off, the removal methods
    // slide again.
    LeftHeadList.clear();
    if (!IsMoveEnd) {
        for (int uid : InTableList)
            if (TableDic.at(uid)->PileData()->Bounds.min().x < b.min().x + 23) LeftHeadList.push_back(uid);
    } else if (!OutTableList.empty()) {
        EzDebug::LogError("AutoMoveHorizontal error move end but outTableList.count != 0");
    }

    // Must be built before TableBounds is overwritten, as it carries the old centre and width
    // along with the new ones.
    auto move = MakeRecord<QoroMoveTableRes>(platform::Vector2{TableBounds.center.x, TableBounds.size().x},
                                             platform::Vector2{b.center.x, b.size().x}, IsMoveEnd);
    TableBounds = b;
    return move;
}

}  // namespace QoroGame
