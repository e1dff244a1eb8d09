/*
 * Takes the top change cards out of the room's change list and reports each as a child of one
 * strip record. The deal hook strips unconditionally; the other two hooks act only when the
 * request succeeded.
 */
#include "game/skill/RemoveChangeCard.h"

#include <algorithm>

#include "game/cards/ChangeCard.h"
#include "game/response/CardResponses.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

void RemoveChangeCard::RemoveChangeFeatures(BattleRoom& room, const ResponsePtr& parent) {
    auto res = MakeRecord<QoroRemoveChangesRes>();
    // A room without change data still gets the record, just with no children, since the record is
    // added to the parent outside this block.
    if (room.RoomChangeData) {
        auto& all = room.RoomChangeData->AllChangeCardList;
        std::vector<ChangeCard*> top;
        top.reserve(all.size());
        room.RoomChangeData->GetTopChangeList(room, top, -1);
        for (auto it = top.rbegin(); it != top.rend(); ++it) {
            res->AddChildOp(MakeRecord<QoroRemoveChangeFeaturesRes>((*it)->Uid()));
            all.erase(std::find(all.begin(), all.end(), *it));
        }
    }
    parent->AddChildOp(std::move(res));
}

void RemoveChangeCard::OnDealOver(BattleRoom& room, Request& request) {
    RemoveChangeFeatures(room, request.MainOp());
}

void RemoveChangeCard::OnClickCard(BattleRoom& room, Request& request) {
    if (request.IsSuccess()) RemoveChangeFeatures(room, request.MainOp());
}

void RemoveChangeCard::OnActiveWindmillCard(BattleRoom& room, Request& request) {
    if (request.IsSuccess()) RemoveChangeFeatures(room, request.MainOp());
}

}  // namespace QoroGame
