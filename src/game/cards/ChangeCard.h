/*
 * A number card that steps its number up or down by one, wrapping within 0 to 12, with an undo
 * that steps the opposite way.
 */
#pragma once
#include "game/cards/NumberCard.h"

namespace QoroGame {

// A number card whose number steps after every move while it lies on top.
class ChangeCard : public NumberCard {
public:
    QoroGame::ChangeCardType ChangeType;

    ChangeCard(const CardData& cardData, LuaCardInfo cardInfo, PileDataPtr pileData)
        : NumberCard(QoroGame::CardType::Change, cardData, cardInfo, std::move(pileData)),
          ChangeType(cardData.ChangeCardType) {}

    void ChangeCardNumber() { Step(ChangeType == QoroGame::ChangeCardType::Up); }
    void UndoChangeCardNumber() { Step(ChangeType != QoroGame::ChangeCardType::Up); }

    LuaCardDataPtr GetLuaCardData() const override {
        auto data = NumberCard::GetLuaCardData();
        data->ExtraData = std::make_shared<LuaCardExtraData>();
        data->ExtraData->IntParam = static_cast<int>(ChangeType);
        return data;
    }

private:
    // Adding 12 is stepping back by one modulo 13 without going negative: 0 becomes 12, and 5
    // becomes 17 % 13 = 4. Upwards, 12 wraps to 0.
    void Step(bool up) { _cardInfo.num = up ? (_cardInfo.num + 1) % 13 : (_cardInfo.num + 12) % 13; }
};

}  // namespace QoroGame
