/*
 * Takes the top bombs out of the room's bomb list and reports each as a child of one strip record.
 * The deal hook strips unconditionally, while the click and windmill hooks do so only after a
 * successful request.
 */
#include "game/skill/RemoveBombCard.h"

#include <algorithm>

#include "game/cards/BombCard.h"
#include "game/response/CardResponses.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

void RemoveBombCard::RemoveBombFeatures(BattleRoom& room, const ResponsePtr& parent) {
    auto res = MakeRecord<QoroRemoveBombsRes>();
    if (room.RoomBombData) {
        auto& all = room.RoomBombData->AllBombCardList;
        std::vector<BombCard*> top;
        top.reserve(all.size());
        room.RoomBombData->GetTopBombList(room, top, -1);
        for (auto it = top.rbegin(); it != top.rend(); ++it) {
            res->AddChildOp(MakeRecord<QoroRemoveBombFeaturesRes>((*it)->Uid()));
            // `top` is a separate list, so erasing from `all` does not disturb this loop; each
            // entry must still be in `all`, because erase needs a valid position.
            all.erase(std::find(all.begin(), all.end(), *it));
        }
    }
    parent->AddChildOp(std::move(res));
}

void RemoveBombCard::OnDealOver(BattleRoom& room, Request& request) {
    RemoveBombFeatures(room, request.MainOp());
}

void RemoveBombCard::OnClickCard(BattleRoom& room, Request& request) {
    if (request.IsSuccess()) RemoveBombFeatures(room, request.MainOp());
}

void RemoveBombCard::OnActiveWindmillCard(BattleRoom& room, Request& request) {
    if (request.IsSuccess()) RemoveBombFeatures(room, request.MainOp());
}

}  // namespace QoroGame
