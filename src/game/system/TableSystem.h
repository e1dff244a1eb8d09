#pragma once
#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

// The table's rules. The start-game and show-table steps run as middleware
// actions; clicks and windmill uses are not built yet and pass on.
class TableSystem : public BaseSystem {
public:
    explicit TableSystem(BattleRoom& room) : BaseSystem(room) {}

    // Start-game: the deck, the table cards and the table record.
    static void GenTable(BattleRoom& room, Request& request);
    // Show-table: reports the deal (not built yet).
    static void DealTable(BattleRoom& room, Request& request);

    void Process(Request& request) override;
};

}  // namespace QoroGame
