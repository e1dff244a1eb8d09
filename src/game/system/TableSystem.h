#pragma once
#include "game/pipeline/BaseSystem.h"
#include "game/table/TableLock.h"

namespace QoroGame {

class BaseCard;

// The table's rules: builds the table at the start, reports the deal, takes a
// clicked card onto the foundation, takes every free card for a windmill,
// and keeps the locks' conditions and nesting in step, with exact undo.
class TableSystem : public BaseSystem {
public:
    explicit TableSystem(BattleRoom& room);

    // Start-game: the deck, the table cards and the table record.
    static void GenTable(BattleRoom& room, Request& request);
    // Show-table: reports the table, its locks and how its view moves.
    static void DealTable(BattleRoom& room, Request& request);

    void Process(Request& request) override;

    void ClickCard(Request& request);
    void ActiveWindmillCard(Request& request);
    void UndoClickCard(Request& undoRequest);
    void UndoActiveWindmillCard(Request& undoRequest);

    // The first open lock without a parent whose condition the card meets;
    // that condition is taken off the lock.
    bool IsFinishLockCondition(const BaseCard& card, TableLock*& lock, int& index) const;
    void RemoveOtherLockParent(const TableLock& lock) const;
    void AddOtherLockParent(const TableLock& lock) const;
    TableLockCondition RevertLock(int lockId, int index) const;
    void RevertLockByWindmill(int lockId) const;

private:
    TableLock& LockOrThrow(int lockId) const;
};

}  // namespace QoroGame
