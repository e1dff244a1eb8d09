/*
 * Changes the current card in place, runs a chain to which CreatePipline adds no link, and drops
 * the undo history on success.
 */
#include "game/pipeline/BuySuperPipline.h"

#include "game/response/GameResponses.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

std::unique_ptr<IPipline> BuySuperPipline::CreatePipline(BattleRoom& room) {
    return std::make_unique<BuySuperPipline>(room);
}

bool BuySuperPipline::Process(Request& request) {
    BattleRoom& room = Room();
    BaseCard* current = room.CurrentCard();
    // Refuses on a missing or already super card before anything has changed.
    if (!current || current->IsSuperCard()) {
        request.set_IsSuccess(false);
        return false;
    }
    current->ChangeCardToSuperCard();
    auto main = MakeRecord<QoroBuySuperCardRes>(current->Uid());
    request.set_MainOp(main);
    BasePipline::Process(request);
    if (request.IsSuccess()) {
        // With the stack empty, UndoPipline refuses until a new move is recorded; the child record
        // reports the matching count of 0.
        room.OperationStack.clear();
        main->AddChildOp(MakeRecord<QoroCacheOpCountChangedRes>(0));
    }
    return request.IsSuccess();
}

}  // namespace QoroGame
