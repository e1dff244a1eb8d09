/*
 * Takes the last entry of the operation stack and hands it to the room to be undone; this
 * pipeline's own chain is not run.
 */
#include "game/pipeline/UndoPipline.h"

#include "game/response/GameResponses.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

std::unique_ptr<IPipline> UndoPipline::CreatePipline(BattleRoom& room) {
    return std::make_unique<UndoPipline>(room);
}

bool UndoPipline::Process(Request& request) {
    BattleRoom& room = Room();
    // Nothing recorded: refuse before the response or the room changes.
    if (room.OperationStack.empty()) {
        request.set_IsSuccess(false);
        return false;
    }
    request.set_MainOp(MakeRecord<QoroUndoLastRes>());
    // Must be set before UndoRequest, since BaseSystem picks its undo handler by the type of
    // OldRequest.
    request.OldRequest = room.OperationStack.back();
    room.UndoRequest(request);
    return request.IsSuccess();
}

}  // namespace QoroGame
