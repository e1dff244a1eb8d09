#pragma once
#include <vector>

#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

class ChangeCard;

// Steps the number of every change card on top after each click and draw.
// Undone exactly.
class ChangeCardSystem : public BaseSystem {
public:
    explicit ChangeCardSystem(BattleRoom& room);

    void InitSystem(Request& request);
    void OnEliminateCard(Request& request);
    void OnSupplyCard(Request& request);
    void OnUndoEliminateCard(Request& undoRequest);
    void OnUndoSupplyCard(Request& undoRequest);
    void UpdateChangeCards(Request& request);
    void UndoUpdateChangeCards(Request& undoRequest);

    static void ResetForTests() { _topChangeList.clear(); }

private:
    void ListTopChanges(int exceptUid) const;

    // The change cards of the current move, shared by every instance.
    static inline std::vector<ChangeCard*> _topChangeList;
};

}  // namespace QoroGame
