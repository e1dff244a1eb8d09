#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// Pre-game skill: places three super cards on the table when the deal is over.
// Its rule is not built yet: the link passes every request on.
class AddSuperCard : public BaseSystem {
public:
    static constexpr int SkillId = 200016;
    explicit AddSuperCard(BattleRoom& room) : BaseSystem(room) {}
};

}  // namespace QoroGame
