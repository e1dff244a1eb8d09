#pragma once

namespace QoroGame {

class BattleRoom;
class Request;

// Pre-game skill: Strips the bombs on top of their countdown.
// Its actions are not built yet and do nothing.
class RemoveBombCard {
public:
    static constexpr int SkillId = 200011;
    static void OnDealOver(BattleRoom& room, Request& request);
    static void OnClickCard(BattleRoom& room, Request& request);
    static void OnActiveWindmillCard(BattleRoom& room, Request& request);
};

}  // namespace QoroGame
