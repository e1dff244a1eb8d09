/*
 * Keeps a lock's open conditions and its links to other locks. A lock counts as open once its
 * condition list is empty. Played cards remove conditions one at a time, while UnlockByWindmill
 * removes them all at once; each way has its own revert. Locks refer to each other by uid, so the
 * links own nothing.
 */
#include "game/table/TableLock.h"

#include <algorithm>

#include "game/cards/NumberCard.h"
#include "game/data/GameUtil.h"

namespace QoroGame {

TableLock::TableLock(int id, TableLockData data) : Uid(id), Data(std::move(data)) {
    ParentLock.reserve(5);
    ChildrenLock.reserve(5);
    // The index is the place in the configured list, and RevertCondition uses it to find the
    // pattern again.
    for (size_t i = 0; i < Data.UnlockCondition.size(); ++i)
        Conditions.push_back({static_cast<int>(i), Data.UnlockCondition[i]});
}

bool TableLock::IsCardLocked(const BaseCard& card) const {
    return !IsUnlocked() && LockCards.count(card.Uid()) > 0;
}

// The bounds may come in either order and are themselves excluded: 100 and 300, or 300 and 100,
// cover 200 but not 100.
bool TableLock::LockAreaCover(float x) const {
    float a = Data.LockRange.x, b = Data.LockRange.y;
    if (b > a) return b > 12800 ? x > a : (a < x && x < b);
    return b < -1280 ? x < a : (b < x && x < a);
}

void TableLock::AddCard(const BaseCard& card) {
    LockCards.insert(card.Uid());
}

bool TableLock::TryFinishCondition(const BaseCard* card, int& unLockIndex) {
    unLockIndex = -1;
    // A nested lock accepts no card while a parent is still listed.
    if (!ParentLock.empty()) return false;
    auto* number = card->As<NumberCard>();
    if (!number) return false;
    for (auto it = Conditions.begin(); it != Conditions.end(); ++it) {
        if (!GameUtil::CheckCardSuitable(number->CardInfo(), it->Pattern)) continue;
        unLockIndex = it->Index;
        // Erasing invalidates the iterator, so the loop has to end here; one card meets one
        // condition at most.
        Conditions.erase(it);
        return true;
    }
    return false;
}

TableLockCondition TableLock::RevertCondition(int index) {
    TableLockCondition c{index, Data.UnlockCondition.at(static_cast<size_t>(index))};
    // Inserting before the first higher index keeps the order ascending: reverting 2 into 0 and 3
    // gives 0, 2, 3. An index outside the configured list throws above.
    auto at = std::find_if(Conditions.begin(), Conditions.end(),
                           [&](const TableLockCondition& o) { return o.Index > index; });
    Conditions.insert(at, c);
    return c;
}

void TableLock::SetParent(TableLock& parent) {
    parent.ChildrenLock.push_back(Uid);
    ParentLock.push_back(parent.Uid);
}

void TableLock::RemoveParent(const TableLock& parent) {
    // Only this side of the link goes; the parent still lists the child, so AddParent alone can
    // restore it.
    auto it = std::find(ParentLock.begin(), ParentLock.end(), parent.Uid);
    if (it != ParentLock.end()) ParentLock.erase(it);
}

void TableLock::UnlockByWindmill() {
    _cacheConditions = Conditions;
    Conditions.clear();
}

void TableLock::RevertByWindmill() {
    // Appending keeps the ascending order only if the list is still empty from UnlockByWindmill.
    Conditions.insert(Conditions.end(), _cacheConditions.begin(), _cacheConditions.end());
}

LuaLockDataPtr TableLock::GetLuaLockData() const {
    auto data = std::make_shared<LuaLockData>();
    data->Uid = Uid;
    data->Pos = Data.Pos;
    data->LockRange = Data.LockRange;
    data->ConditionArr = Data.UnlockCondition;
    data->Parents = ParentLock;
    data->Children = ChildrenLock;
    return data;
}

}  // namespace QoroGame
