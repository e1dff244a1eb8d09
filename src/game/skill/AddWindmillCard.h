#pragma once
#include "game/records/LuaCardData.h"

namespace QoroGame {

class BattleRoom;
class Request;

// Pre-game skill: a windmill card somewhere in the draw pile, and the
// windmill pipeline.
class AddWindmillCard {
public:
    static constexpr int SkillId = 200015;
    // Called while the draw pile is dealt; answers the card's script record.
    static LuaCardDataPtr OnDealOver(BattleRoom& room, Request& request);
};

}  // namespace QoroGame
