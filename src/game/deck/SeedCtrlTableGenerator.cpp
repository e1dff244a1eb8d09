/*
 * Walks the level's cards in array order and gives each number card its reserved face, or else one
 * drawn from the deck, by colour when the card asks for one. Array order decides which card gets
 * which draw.
 */
#include "game/deck/SeedCtrlTableGenerator.h"

#include "game/deck/CardGroup.h"
#include "game/level/LevelData.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

std::map<int, LuaCardInfo> SeedCtrlTableGenerator::GenerateTableCard(BattleRoom& room) {
    std::map<int, LuaCardInfo> faces;
    CardGroup& deck = *room.CardGroup;
    for (const CardData& card : room.LevelData->cardArr) {
        if (!card.IsNumerCard()) continue;
        LuaCardInfo face;
        if (!deck.TryGetAssignCard(card.id, face))
            face = card.colorType == -1 ? deck.GetCard() : deck.GetCardByColor(card.colorType);
        faces[card.id] = face;
    }
    return faces;
}

}  // namespace QoroGame
