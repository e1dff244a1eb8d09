#pragma once

namespace QoroGame {

class BattleRoom;
class Request;

// Pre-game skill: removes every lock when the deal is over.
class RemoveLock {
public:
    static constexpr int SkillId = 200013;
    static void OnDealOver(BattleRoom& room, Request& request);
};

}  // namespace QoroGame
