#pragma once
#include <memory>

#include "game/pipeline/BasePipline.h"
#include "game/response/RequestType.h"

namespace QoroGame {

// Ends the deal: the first foundation card and the pre-game skills.
class DealOverPipline : public BasePipline {
public:
    explicit DealOverPipline(BattleRoom& room) : BasePipline(static_cast<int>(RequestType::DealOver), room) {}
    static std::unique_ptr<IPipline> CreatePipline(BattleRoom& room);
    bool Process(Request& request) override;
};

}  // namespace QoroGame
