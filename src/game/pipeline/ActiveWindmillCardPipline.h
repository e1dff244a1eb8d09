#pragma once
#include <memory>

#include "game/pipeline/BasePipline.h"
#include "game/response/RequestType.h"

namespace QoroGame {

// Uses the windmill card on top of the draw pile; may win the game.
class ActiveWindmillCardPipline : public BasePipline {
public:
    explicit ActiveWindmillCardPipline(BattleRoom& room)
        : BasePipline(static_cast<int>(RequestType::ActiveWindmill), room) {}
    static std::unique_ptr<IPipline> CreatePipline(BattleRoom& room);
    bool Process(Request& request) override;
};

}  // namespace QoroGame
