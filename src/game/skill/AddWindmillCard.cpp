/*
 * Gives a new windmill card to the room to own, then inserts the returned pointer into the bottom
 * pile and answers its script record.
 */
#include "game/skill/AddWindmillCard.h"

#include "game/cards/WindmillCard.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

LuaCardDataPtr AddWindmillCard::OnDealOver(BattleRoom& room, Request& /*request*/) {
    BaseCard* card = room.RegisterCard(std::make_unique<WindmillCard>(PileData::CreateBottomPileData(0)));
    room.RoomBottomData->AddRandomInsertBottomCard(card);
    return card->GetLuaCardData();
}

}  // namespace QoroGame
