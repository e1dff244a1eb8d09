#pragma once
#include "game/response/QoroBaseResponse.h"

namespace QoroGame {

class BattleRoom;
class Request;

// Pre-game skill: strips the bombs on top of their countdown at the end of
// the deal and at the end of every later click and windmill use.
class RemoveBombCard {
public:
    static constexpr int SkillId = 200011;
    static void OnDealOver(BattleRoom& room, Request& request);
    static void OnClickCard(BattleRoom& room, Request& request);
    static void OnActiveWindmillCard(BattleRoom& room, Request& request);
    // Adds the strip record below parent, also when nothing was stripped.
    static void RemoveBombFeatures(BattleRoom& room, const ResponsePtr& parent);
};

}  // namespace QoroGame
