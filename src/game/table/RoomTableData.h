#pragma once
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/cards/PileData.h"
#include "game/level/TableLockData.h"
#include "game/table/Bounds.h"
#include "game/table/MovementType.h"
#include "game/table/TableLock.h"

namespace QoroGame {

class BaseCard;
class NumberCard;
class QoroBaseResponse;

// The table of a room: its cards, which are in view, the records of cards
// that left (for undo), the locks, and the sliding view of wide tables.
class RoomTableData {
  public:
    // The view of a sliding table: x from -640 to 586, y from -360 to 360.
    static constexpr Bounds StandardHorizonTableBounds{{-27, 0, 0}, {1226, 720, 0}};

    std::vector<BaseCard*> TableList;  // index = level id
    std::unordered_map<int, BaseCard*> TableDic;
    std::vector<int> InTableList;   // in view: the only cards that can be played
    std::vector<int> OutTableList;  // on the table but out of view
    std::vector<int> LeftHeadList;  // in-view cards at the left edge of a sliding table
    // Pooled nodes: every click adds one and its undo takes it out again.
    std::map<int, PileDataPtr, std::less<int>, RecordAllocator<std::pair<const int, PileDataPtr>>>
        DisposedTableDic;
    std::vector<std::unique_ptr<TableLock>> LockList;  // uid 1 upwards
    bool IsMoveEnd = true;
    QoroGame::MovementType MovementType = QoroGame::MovementType::None;
    std::vector<int> CardTypeList;  // distinct types in order of first appearance
    Bounds TableBounds;
    int VerticalCount = 0;

    RoomTableData(int cardArrLen, int lockCount);

    void Init(const std::vector<BaseCard*>& cardList, const std::vector<TableLockData>& lockDataList);

    // Each answers the view's move record when the view slid, else null.
    std::shared_ptr<QoroBaseResponse> RemoveTableCard(BaseCard* card);
    std::shared_ptr<QoroBaseResponse> RemoveTableCards(const std::vector<BaseCard*>& cards);
    std::shared_ptr<QoroBaseResponse> ReturnTableCard(BaseCard* card);
    std::shared_ptr<QoroBaseResponse> ReturnTableCards(const std::vector<int>* cards);

    BaseCard* GetCardByIndex(int index) const { return TableList.at(static_cast<size_t>(index)); }
    // In-view number cards that nothing covers and no closed lock holds.
    std::vector<NumberCard*> GetTopCards() const;
    bool IsTableCleared() const { return InTableList.empty() && OutTableList.empty(); }
    bool IsCardInLock(const BaseCard& card) const;
    TableLock* GetLock(int uid) const;
    void RemoveAllLock() { LockList.clear(); }

    Bounds GetTableBounds() const;
    std::shared_ptr<QoroBaseResponse> AutoMoveHorizontal(bool isIn);

  private:
    bool IsSliding() const { return MovementType == QoroGame::MovementType::Horizontal && !IsMoveEnd; }
    void TakeOff(BaseCard* card);
    bool PutBack(BaseCard* card);  // true when the card lies outside the current bounds
    void CalcuLockDepend();
};

}  // namespace QoroGame
