#pragma once
#include "game/cards/BaseCard.h"

namespace QoroGame {

// The windmill skill's card: used from the draw pile, it takes every free card.
class WindmillCard : public BaseCard {
  public:
    using FamilyRoot = WindmillCard;
    static constexpr QoroGame::CardClass kClass = QoroGame::CardClass::Windmill;
    explicit WindmillCard(PileDataPtr pileData)
        : BaseCard(kClass, QoroGame::CardType::Windmill, std::move(pileData), true) {}

    int UniqueNum() const override { return SpecialCardUniqueNum::Windmill; }
    bool TryFlip(bool toPositive) override { return SpecialTryFlip(toPositive); }
    bool IsDoubleBottomRecallPrice() const override { return true; }
};

}  // namespace QoroGame
