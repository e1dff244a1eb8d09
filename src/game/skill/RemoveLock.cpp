/*
 * Clears the table's locks, then records it under the main operation, whether or not there were
 * any.
 */
#include "game/skill/RemoveLock.h"

#include "game/response/SkillResponses.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

void RemoveLock::OnDealOver(BattleRoom& room, Request& request) {
    room.RoomTableData->RemoveAllLock();
    request.MainOp()->AddChildOp(MakeRecord<QoroPlayRemoveLockRes>());
}

}  // namespace QoroGame
