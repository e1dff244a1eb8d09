#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// Pre-game skill: places three super cards into slots of the table when the
// deal is over; each flies to the foundation once uncovered.
class AddSuperCard : public BaseSystem {
public:
    static constexpr int SkillId = 200016;
    static constexpr int AddCount = 3;

    explicit AddSuperCard(BattleRoom& room);
    void OnDealOver(Request& request);
};

}  // namespace QoroGame
