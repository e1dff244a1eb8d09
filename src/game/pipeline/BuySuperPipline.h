#pragma once
#include <memory>

#include "game/pipeline/BasePipline.h"
#include "game/response/RequestType.h"

namespace QoroGame {

// Turns the current foundation card into a super card; recorded moves are dropped.
class BuySuperPipline : public BasePipline {
public:
    explicit BuySuperPipline(BattleRoom& room) : BasePipline(static_cast<int>(RequestType::BuySuper), room) {}
    static std::unique_ptr<IPipline> CreatePipline(BattleRoom& room);
    bool Process(Request& request) override;
};

}  // namespace QoroGame
