#pragma once

namespace QoroGame {

// Pre-game skill: a windmill card in the draw pile, and the windmill pipeline.
class AddWindmillCard {
public:
    static constexpr int SkillId = 200015;
};

}  // namespace QoroGame
