#pragma once
#include <functional>

#include "game/pipeline/BasePipline.h"

namespace QoroGame {

// A pipeline with optional checks around its chain; both checks always run.
class SamplePipline : public BasePipline {
public:
    using Check = std::function<bool(BattleRoom&, Request&)>;

    SamplePipline(int id, BattleRoom& room, Check left = nullptr, Check right = nullptr)
        : BasePipline(id, room), _leftP(std::move(left)), _rightP(std::move(right)) {}

    bool Process(Request& request) override;

private:
    Check _leftP, _rightP;
};

}  // namespace QoroGame
