#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// Counts the bombs on top down after every click and draw.
// Its rules are not built yet: the link passes every request on.
class BombSystem : public BaseSystem {
public:
    explicit BombSystem(BattleRoom& room) : BaseSystem(room) {}
};

}  // namespace QoroGame
