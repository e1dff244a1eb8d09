#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// First link of every move that can be undone: records the move on the
// room's operation stack once it succeeded, takes it off once its undo
// succeeded, and tells the scripts how many moves can be undone.
class CacheOperationSystem : public BaseSystem {
public:
    explicit CacheOperationSystem(BattleRoom& room) : BaseSystem(room) {}

    void Process(Request& request) override { CacheOperation(request); }
    void UndoProcess(Request& undoRequest) override { UndoOperation(undoRequest); }

    void CacheOperation(Request& request);
    void UndoOperation(Request& undoRequest);
};

}  // namespace QoroGame
