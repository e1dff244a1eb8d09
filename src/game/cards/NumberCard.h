/*
 * Adds a face (number and suit) to the base card and lets derived cards reuse it under their own
 * type. Both the unique number and the script record are worked out from the stored face at the
 * time of the call, so replacing the face changes both from then on.
 */
#pragma once
#include "game/cards/BaseCard.h"
#include "game/level/CardData.h"

namespace QoroGame {

// A card with a face: plain, and the base of change and bomb cards.
class NumberCard : public BaseCard {
  public:
    using FamilyRoot = NumberCard;
    static constexpr QoroGame::CardClass kClass = QoroGame::CardClass::Number;
    // Without level data the card starts face down; the constructor below takes the facing from
    // the level's card instead.
    NumberCard(LuaCardInfo cardInfo, PileDataPtr pileData)
        : BaseCard(kClass, QoroGame::CardType::Normal, std::move(pileData), false), _cardInfo(cardInfo) {}
    NumberCard(const CardData& cardData, LuaCardInfo cardInfo, PileDataPtr pileData)
        : NumberCard(QoroGame::CardType::Normal, cardData, cardInfo, std::move(pileData)) {}

    const LuaCardInfo& CardInfo() const { return _cardInfo; }
    void set_CardInfo(LuaCardInfo info) { _cardInfo = info; }

    // Suit by suit numbering: number 5 in suit 2 gives 5 + 26 = 31.
    int UniqueNum() const override { return _cardInfo.num + 13 * _cardInfo.color; }
    LuaCardDataPtr GetLuaCardData() const override {
        auto data = BaseCard::GetLuaCardData();
        data->cardInfo = _cardInfo;
        return data;
    }
    std::string ToString() const override;

  protected:
    NumberCard(QoroGame::CardType type, const CardData& cardData, LuaCardInfo cardInfo, PileDataPtr pileData)
        : BaseCard(kClass, type, std::move(pileData), cardData.positive), _cardInfo(cardInfo) {}

    LuaCardInfo _cardInfo;
};

}  // namespace QoroGame
