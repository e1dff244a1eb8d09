#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// Pre-game skill: removes three free number cards from the table when the
// deal is over, turning up what each removal uncovers.
class RemoveThreeCard : public BaseSystem {
public:
    static constexpr int SkillId = 200014;
    static constexpr int RemoveCount = 3;

    explicit RemoveThreeCard(BattleRoom& room);
    void OnDealOver(Request& request);
};

}  // namespace QoroGame
