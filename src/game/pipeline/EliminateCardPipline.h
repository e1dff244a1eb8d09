#pragma once
#include <memory>

#include "game/pipeline/BasePipline.h"
#include "game/response/RequestType.h"

namespace QoroGame {

// Takes a table card; a move that clears the table wins the game.
class EliminateCardPipline : public BasePipline {
public:
    explicit EliminateCardPipline(BattleRoom& room)
        : BasePipline(static_cast<int>(RequestType::ClickCard), room) {}
    static std::unique_ptr<IPipline> CreatePipline(BattleRoom& room);
    bool Process(Request& request) override;
};

}  // namespace QoroGame
