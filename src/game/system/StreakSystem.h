#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// Feeds the room's streaks. At the start of a game it makes the streak
// record; the move rules are not built yet and pass on.
class StreakSystem : public BaseSystem {
public:
    explicit StreakSystem(BattleRoom& room);

    void GenStreakData(Request& request);
};

}  // namespace QoroGame
