#pragma once
#include <vector>

namespace QoroGame {

class BattleRoom;
class BombCard;

// The bombs dealt onto the table.
class RoomBombData {
public:
    std::vector<BombCard*> AllBombCardList;

    // The bombs that count down after a move: in view, face up, free of
    // closed locks, and not `exceptUid`.
    void GetTopBombList(const BattleRoom& room, std::vector<BombCard*>& resultList, int exceptUid) const;
};

}  // namespace QoroGame
