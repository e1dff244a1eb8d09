#pragma once
#include <memory>

#include "game/pipeline/BasePipline.h"
#include "game/response/RequestType.h"

namespace QoroGame {

// Undoes the newest recorded move by walking its pipeline backwards.
class UndoPipline : public BasePipline {
public:
    explicit UndoPipline(BattleRoom& room) : BasePipline(static_cast<int>(RequestType::Undo), room) {}
    static std::unique_ptr<IPipline> CreatePipline(BattleRoom& room);
    bool Process(Request& request) override;
};

}  // namespace QoroGame
