#pragma once
#include <string>
#include <vector>

#include "game/cards/CardType.h"
#include "game/records/LuaCardInfo.h"
#include "platform/engine/Math.h"

namespace QoroGame {

// One table card of a level. The JSON keys are in LevelData.cpp.
struct CardData {
    int id = 0;                                                // "id": equals the card's position in cardArr
    QoroGame::CardType cardType = QoroGame::CardType::Normal;  // "c"
    platform::Vector2 cardPos;                                 // "_cp", stored x10
    float cardRot = 0;                                         // "_cr", degrees, stored x10
    bool positive = false;                                     // "p": face up by configuration
    int num = -1;                                              // "n": 0..12, or -1 for a face from the deck
    int colorType = -1;                                        // "t": ColorType
    int ranGroup = 0;                                          // "rg": kept for the level editor
    int bonusNum = 0;                                          // "bn": faces a bonus card releases
    std::vector<int> father;                                   // "f": ids covering this card
    std::vector<int> son;                                      // "s": ids this card covers
    int dealOrder = 0;                                         // "d"

    // Run-time, set by the deck.
    std::vector<LuaCardInfo> BonusCardList;
    QoroGame::ChangeCardType ChangeCardType = QoroGame::ChangeCardType::Up;
    int BombTurns = 0;

    bool IsNumerCard() const {
        return cardType != QoroGame::CardType::Bonus && cardType != QoroGame::CardType::Super &&
               cardType != QoroGame::CardType::SkillSuper;
    }
    std::string ToString() const;
};

}  // namespace QoroGame
