#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// First link of every move that can be undone: records the move on the room's operation stack.
// Its rules are not built yet: the link passes every request on.
class CacheOperationSystem : public BaseSystem {
public:
    explicit CacheOperationSystem(BattleRoom& room) : BaseSystem(room) {}
};

}  // namespace QoroGame
