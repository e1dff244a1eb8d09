#pragma once
#include <memory>

#include "game/pipeline/BasePipline.h"
#include "game/response/RequestType.h"

namespace QoroGame {

// Turns the next draw-pile card onto the foundation.
class SupplyCardPipline : public BasePipline {
public:
    explicit SupplyCardPipline(BattleRoom& room)
        : BasePipline(static_cast<int>(RequestType::SupplyCard), room) {}
    static std::unique_ptr<IPipline> CreatePipline(BattleRoom& room);
    bool Process(Request& request) override;
};

}  // namespace QoroGame
