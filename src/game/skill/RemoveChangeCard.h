#pragma once

namespace QoroGame {

class BattleRoom;
class Request;

// Pre-game skill: Strips the change cards on top of their steps.
// Its actions are not built yet and do nothing.
class RemoveChangeCard {
public:
    static constexpr int SkillId = 200012;
    static void OnDealOver(BattleRoom& room, Request& request);
    static void OnClickCard(BattleRoom& room, Request& request);
    static void OnActiveWindmillCard(BattleRoom& room, Request& request);
};

}  // namespace QoroGame
