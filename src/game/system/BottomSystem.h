#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// The draw pile's rules: deal, first card, draws, windmill use, purchases.
// Its rules are not built yet: the link passes every request on.
class BottomSystem : public BaseSystem {
public:
    explicit BottomSystem(BattleRoom& room) : BaseSystem(room) {}
};

}  // namespace QoroGame
