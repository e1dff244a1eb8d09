#pragma once
#include <memory>

#include "game/pipeline/BasePipline.h"
#include "game/response/RequestType.h"

namespace QoroGame {

// Starts the loaded level: state, foundation, table and streaks, then every other pipeline of the game.
class StartGamePipline : public BasePipline {
public:
    explicit StartGamePipline(BattleRoom& room)
        : BasePipline(static_cast<int>(RequestType::StartGame), room) {}
    static std::unique_ptr<IPipline> CreatePipline(BattleRoom& room);
    bool Process(Request& request) override;

    // The show-table pipeline: the deal report, then the bomb and change setup.
    static std::unique_ptr<IPipline> CreateShowTablePipline(BattleRoom& room);

private:
    // Registers the pipelines of the game, as the level and the skills need them.
    static void ConifgRoomPipline(BattleRoom& room);
};

}  // namespace QoroGame
