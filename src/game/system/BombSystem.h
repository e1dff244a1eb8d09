#pragma once
#include <vector>

#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

class BombCard;

// Counts the bombs on top down by one per click and per draw; a bomb at zero
// loses the game. Undone exactly.
class BombSystem : public BaseSystem {
public:
    explicit BombSystem(BattleRoom& room);

    void InitSystem(Request& request);
    void OnEliminateCard(Request& request);
    void OnSupplyCard(Request& request);
    void OnUndoEliminateCard(Request& undoRequest);
    void OnUndoSupplyCard(Request& undoRequest);
    void ReduceBombs(Request& request);
    void UndoReduceBombs(Request& undoRequest);

    static void ResetForTests() { _topBombList.clear(); }

private:
    void ListTopBombs(int exceptUid) const;

    // The bombs of the current move, shared by every instance.
    static inline std::vector<BombCard*> _topBombList;
};

}  // namespace QoroGame
