#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// Pre-game skill: removes three free table cards when the deal is over.
// Its rule is not built yet: the link passes every request on.
class RemoveThreeCard : public BaseSystem {
public:
    static constexpr int SkillId = 200014;
    explicit RemoveThreeCard(BattleRoom& room) : BaseSystem(room) {}
};

}  // namespace QoroGame
