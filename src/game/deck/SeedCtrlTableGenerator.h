#pragma once
#include "game/deck/ITableGenerator.h"

namespace QoroGame {

// Reserved faces first, then the top of the room's deck.
class SeedCtrlTableGenerator : public ITableGenerator {
public:
    std::map<int, LuaCardInfo> GenerateTableCard(BattleRoom& room) override;
};

}  // namespace QoroGame
