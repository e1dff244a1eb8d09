#pragma once
#include <vector>

namespace QoroGame {

class BattleRoom;
class ChangeCard;

// The change cards dealt onto the table.
class RoomChangeData {
public:
    std::vector<ChangeCard*> AllChangeCardList;

    // The change cards that step after a move (same rule as the bombs).
    void GetTopChangeList(const BattleRoom& room, std::vector<ChangeCard*>& resultList, int exceptUid) const;
};

}  // namespace QoroGame
