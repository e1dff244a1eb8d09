#pragma once
#include "game/cards/BaseCard.h"

namespace QoroGame {

// A wild card: it can be played on anything and takes anything.
class SuperCard : public BaseCard {
  public:
    using FamilyRoot = SuperCard;
    static constexpr QoroGame::CardClass kClass = QoroGame::CardClass::Super;
    explicit SuperCard(PileDataPtr pileData) : SuperCard(QoroGame::CardType::Super, std::move(pileData)) {}
    SuperCard(QoroGame::CardType subType, PileDataPtr pileData)
        : BaseCard(kClass, subType, std::move(pileData), true) {}

    int UniqueNum() const override { return SpecialCardUniqueNum::SuperCard; }
    bool TryFlip(bool toPositive) override { return SpecialTryFlip(toPositive); }
    bool IsDoubleBottomRecallPrice() const override { return true; }
};

}  // namespace QoroGame
