#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// Turns up the cards a leaving card uncovered.
// Its rules are not built yet: the link passes every request on.
class AutoFlipCardSystem : public BaseSystem {
public:
    explicit AutoFlipCardSystem(BattleRoom& room) : BaseSystem(room) {}
};

}  // namespace QoroGame
