#pragma once
#include "game/cards/SuperCard.h"

namespace QoroGame {

// A super card placed on the table by the super-card skill.
class SkillSuperCard : public SuperCard {
public:
    explicit SkillSuperCard(PileDataPtr pileData)
        : SuperCard(QoroGame::CardType::SkillSuper, std::move(pileData)) {}
};

}  // namespace QoroGame
