#pragma once
#include <set>
#include <vector>

#include "game/level/TableLockData.h"
#include "game/records/LuaLockData.h"

namespace QoroGame {

class BaseCard;

// One open unlock condition: its place in the configured list and its pattern.
struct TableLockCondition {
    int Index = 0;
    int Pattern = 0;
    constexpr bool operator==(const TableLockCondition&) const = default;
};

// A lock area of the table: its cards stay shut until every condition is met.
class TableLock {
public:
    int Uid;
    TableLockData Data;
    std::vector<TableLockCondition> Conditions;  // open ones, ascending Index
    std::set<int> LockCards;
    std::vector<int> ParentLock;    // enclosing locks still closed
    std::vector<int> ChildrenLock;  // locks nested in this one

    TableLock(int id, TableLockData data);

    bool IsUnlocked() const { return Conditions.empty(); }
    bool IsCardLocked(const BaseCard& card) const;
    // Whether the lock's x range covers x; far bounds leave a side open.
    bool LockAreaCover(float x) const;
    void AddCard(const BaseCard& card);

    // Removes the first open condition the card's face meets.
    bool TryFinishCondition(const BaseCard* card, int& unLockIndex);
    TableLockCondition RevertCondition(int index);

    void SetParent(TableLock& parent);
    void AddParent(const TableLock& parent) { ParentLock.push_back(parent.Uid); }
    void RemoveParent(const TableLock& parent);

    void UnlockByWindmill();
    void RevertByWindmill();

    LuaLockDataPtr GetLuaLockData() const;

private:
    std::vector<TableLockCondition> _cacheConditions;
};

}  // namespace QoroGame
