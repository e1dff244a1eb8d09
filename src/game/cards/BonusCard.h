#pragma once
#include <vector>

#include "game/cards/BaseCard.h"
#include "game/level/CardData.h"

namespace QoroGame {

// A card that, once free, leaves the table and puts its cards on the draw pile.
class BonusCard : public BaseCard {
  public:
    using FamilyRoot = BonusCard;
    static constexpr QoroGame::CardClass kClass = QoroGame::CardClass::Bonus;
    std::vector<LuaCardInfo> BonusCardInfos;
    std::vector<BaseCard*> BonusCards;  // made on the first flip, owned by the room

    BonusCard(const CardData& cardData, PileDataPtr pileData)
        : BonusCard(cardData.BonusCardList, std::move(pileData)) {}
    BonusCard(std::vector<LuaCardInfo> bonusCardList, PileDataPtr pileData)
        : BaseCard(kClass, QoroGame::CardType::Bonus, std::move(pileData), true),
          BonusCardInfos(std::move(bonusCardList)) {}

    int UniqueNum() const override { return SpecialCardUniqueNum::BonusCard; }
    bool TryFlip(bool toPositive) override { return SpecialTryFlip(toPositive); }
    LuaCardDataPtr GetLuaCardData() const override {
        auto data = BaseCard::GetLuaCardData();
        data->ExtraData = std::make_shared<LuaCardExtraData>();
        data->ExtraData->IntParam = static_cast<int>(BonusCardInfos.size());
        return data;
    }
};

}  // namespace QoroGame
