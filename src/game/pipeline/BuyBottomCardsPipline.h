#pragma once
#include <memory>

#include "game/pipeline/BasePipline.h"
#include "game/response/RequestType.h"

namespace QoroGame {

// Adds purchased cards to the draw pile.
class BuyBottomCardsPipline : public BasePipline {
public:
    explicit BuyBottomCardsPipline(BattleRoom& room)
        : BasePipline(static_cast<int>(RequestType::BuyBottomCards), room) {}
    static std::unique_ptr<IPipline> CreatePipline(BattleRoom& room);
    bool Process(Request& request) override;
};

}  // namespace QoroGame
