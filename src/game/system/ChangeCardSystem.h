#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// Steps the change cards on top after every click and draw.
// Its rules are not built yet: the link passes every request on.
class ChangeCardSystem : public BaseSystem {
public:
    explicit ChangeCardSystem(BattleRoom& room) : BaseSystem(room) {}
};

}  // namespace QoroGame
