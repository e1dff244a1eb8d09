#pragma once
#include "game/cards/NumberCard.h"

namespace QoroGame {

// A number card that counts down while it lies on top; zero loses the game.
class BombCard : public NumberCard {
public:
    int ConfigTruns;
    int RemainTurns;

    BombCard(const CardData& cardData, LuaCardInfo cardInfo, PileDataPtr pileData)
        : NumberCard(QoroGame::CardType::Bomb, cardData, cardInfo, std::move(pileData)),
          ConfigTruns(cardData.BombTurns),
          RemainTurns(cardData.BombTurns) {}

    int ReduceTurns() { return --RemainTurns; }
    int IncreaseTurns() { return ++RemainTurns; }

    // Carries the configured turns, not the turns left.
    LuaCardDataPtr GetLuaCardData() const override {
        auto data = NumberCard::GetLuaCardData();
        data->ExtraData = std::make_shared<LuaCardExtraData>();
        data->ExtraData->IntParam = ConfigTruns;
        return data;
    }
};

}  // namespace QoroGame
