/*
 * Lowers the turns of the listed bombs after a successful click or draw and ends the game when one
 * reaches zero. InitSystem has to run first, as it gathers the bombs that ListTopBombs works from.
 * The undo handlers build the list anew and raise the turns again. The list is shared scratch
 * space, so it holds good only until the next ListTopBombs call.
 */
#include "game/system/BombSystem.h"

#include "game/cards/BombCard.h"
#include "game/response/CardResponses.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

BombSystem::BombSystem(BattleRoom& room) : BaseSystem(room) {
    On(RequestType::ShowTable, &BombSystem::InitSystem);
    On(RequestType::ClickCard, &BombSystem::OnEliminateCard);
    On(RequestType::SupplyCard, &BombSystem::OnSupplyCard);
    OnUndo(RequestType::ClickCard, &BombSystem::OnUndoEliminateCard);
    OnUndo(RequestType::SupplyCard, &BombSystem::OnUndoSupplyCard);
}

void BombSystem::InitSystem(Request& request) {
    BattleRoom& room = *_context;
    // Made anew with each ShowTable, so no pointers to bombs of an earlier table remain in it.
    room.RoomBombData = std::make_unique<QoroGame::RoomBombData>();
    for (BaseCard* card : room.RoomTableData->TableList)
        if (card->CardType() == CardType::Bomb)
            room.RoomBombData->AllBombCardList.push_back(static_cast<BombCard*>(card));
    _topBombList = {};
    _topBombList.reserve(room.RoomBombData->AllBombCardList.size());
    Next(request);
}

void BombSystem::ListTopBombs(int exceptUid) const {
    // Without the deal's bomb record nothing counts.
    if (!_context->RoomBombData) return _topBombList.clear();
    _context->RoomBombData->GetTopBombList(*_context, _topBombList, exceptUid);
}

void BombSystem::OnEliminateCard(Request& request) {
    const auto& table = _context->RoomTableData->TableList;
    // Checked before the table is indexed; a bad index fails the request without calling the links
    // behind.
    if (request.PI0 < 0 || static_cast<size_t>(request.PI0) >= table.size())
        return request.set_IsSuccess(false);
    // Listed before the card leaves: a bomb this click uncovers counts from the next move on.
    if (request.IsSuccess()) ListTopBombs(table[static_cast<size_t>(request.PI0)]->Uid());
    Next(request);
    // Tested again because the links behind may have refused the click, and a refused click costs
    // no turns.
    if (request.IsSuccess()) ReduceBombs(request);
}

void BombSystem::OnSupplyCard(Request& request) {
    Next(request);
    if (!request.IsSuccess()) return;
    // Listed after the draw has gone through. No card leaves the table by a click here, so -1 is
    // passed in place of a uid.
    ListTopBombs(-1);
    ReduceBombs(request);
}

void BombSystem::ReduceBombs(Request& request) {
    QoroBaseResponse* main = request.MainOp().get();
    for (BombCard* bomb : _topBombList) {
        int turns = bomb->ReduceTurns();
        // A negative result is not recorded, while zero is recorded before the game ends.
        if (turns >= 0) main->AddChildOp(MakeRecord<QoroChangeBombTurnsRes>(bomb->Uid(), turns));
        if (turns == 0) {
            // The move itself stands and is recorded; the game is lost with it.
            request.AppendResponse(_context->OnClickEndGame());
            // Stops at the first bomb to reach zero, so two that run out on the same move append
            // only one end of the game.
            return;
        }
    }
}

void BombSystem::OnUndoEliminateCard(Request& undoRequest) {
    NextUndo(undoRequest);
    const Request& old = *undoRequest.OldRequest;
    if (!undoRequest.IsSuccess() || !old.IsSuccess()) return;
    // Listed after NextUndo has restored the board, and with the uid the click used, to get the
    // list from before that click.
    ListTopBombs(old.MainOpAs<QoroEliminateCardRes>()->Uid);
    UndoReduceBombs(undoRequest);
}

void BombSystem::OnUndoSupplyCard(Request& undoRequest) {
    if (undoRequest.OldRequest->IsSuccess()) {
        // Comes before NextUndo, the reverse of OnSupplyCard, which lowers the turns after Next.
        ListTopBombs(-1);
        UndoReduceBombs(undoRequest);
    }
    NextUndo(undoRequest);
}

void BombSystem::UndoReduceBombs(Request& undoRequest) {
    QoroBaseResponse* main = undoRequest.MainOp().get();
    for (BombCard* bomb : _topBombList)
        main->AddChildOp(MakeRecord<QoroChangeBombTurnsRes>(bomb->Uid(), bomb->IncreaseTurns()));
}

}  // namespace QoroGame
