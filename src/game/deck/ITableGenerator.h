#pragma once
#include <map>

#include "game/records/LuaCardInfo.h"

namespace QoroGame {

class BattleRoom;

// Gives the number cards of the table their faces: level card id -> face.
class ITableGenerator {
public:
    virtual ~ITableGenerator() = default;
    virtual std::map<int, LuaCardInfo> GenerateTableCard(BattleRoom& room) = 0;
};

}  // namespace QoroGame
