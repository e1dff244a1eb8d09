/*
 * Steps change cards along with clicks and draws, and steps them back on undo. Each handler first
 * fills one shared list with the top change cards, then walks it and hangs one number record per
 * card on the main response. The list is rebuilt from the table on undo rather than stored, so it
 * must be taken when the table looks as it did for the move itself.
 */
#include "game/system/ChangeCardSystem.h"

#include "game/cards/ChangeCard.h"
#include "game/response/CardResponses.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

ChangeCardSystem::ChangeCardSystem(BattleRoom& room) : BaseSystem(room) {
    On(RequestType::ShowTable, &ChangeCardSystem::InitSystem);
    On(RequestType::ClickCard, &ChangeCardSystem::OnEliminateCard);
    On(RequestType::SupplyCard, &ChangeCardSystem::OnSupplyCard);
    OnUndo(RequestType::ClickCard, &ChangeCardSystem::OnUndoEliminateCard);
    OnUndo(RequestType::SupplyCard, &ChangeCardSystem::OnUndoSupplyCard);
}

void ChangeCardSystem::InitSystem(Request& request) {
    // Reads the table's card list, so the start-game request must have built the table before the
    // table is shown.
    BattleRoom& room = *_context;
    room.RoomChangeData = std::make_unique<QoroGame::RoomChangeData>();
    for (BaseCard* card : room.RoomTableData->TableList)
        if (card->CardType() == CardType::Change)
            room.RoomChangeData->AllChangeCardList.push_back(static_cast<ChangeCard*>(card));
    _topChangeList = {};
    _topChangeList.reserve(room.RoomChangeData->AllChangeCardList.size());
    Next(request);
}

// Refills the shared list, leaving out exceptUid; draws pass -1 because no card was clicked.
// Before the table has been shown there is no change data and the list ends up empty.
void ChangeCardSystem::ListTopChanges(int exceptUid) const {
    if (!_context->RoomChangeData) return _topChangeList.clear();
    _context->RoomChangeData->GetTopChangeList(*_context, _topChangeList, exceptUid);
}

void ChangeCardSystem::OnEliminateCard(Request& request) {
    const auto& table = _context->RoomTableData->TableList;
    // The index is used on the table list before Next, so it has to be checked here.
    if (request.PI0 < 0 || static_cast<size_t>(request.PI0) >= table.size())
        return request.set_IsSuccess(false);
    // Listed before Next, while the clicked card is still to be taken, and stepped only once the
    // click has succeeded.
    if (request.IsSuccess()) ListTopChanges(table[static_cast<size_t>(request.PI0)]->Uid());
    Next(request);
    if (request.IsSuccess()) UpdateChangeCards(request);
}

void ChangeCardSystem::OnSupplyCard(Request& request) {
    Next(request);
    if (!request.IsSuccess()) return;
    ListTopChanges(-1);
    UpdateChangeCards(request);
}

void ChangeCardSystem::UpdateChangeCards(Request& request) {
    QoroBaseResponse* main = request.MainOp().get();
    for (ChangeCard* card : _topChangeList) {
        card->ChangeCardNumber();
        main->AddChildOp(MakeRecord<QoroChangeChangeChangeCardNumRes>(card->Uid(), card->CardInfo().num));
    }
}

void ChangeCardSystem::OnUndoEliminateCard(Request& undoRequest) {
    NextUndo(undoRequest);
    const Request& old = *undoRequest.OldRequest;
    if (!undoRequest.IsSuccess() || !old.IsSuccess()) return;
    // NextUndo comes first so that the list is taken with the clicked card back on the table; that
    // card is left out again, as it was on the click.
    ListTopChanges(old.MainOpAs<QoroEliminateCardRes>()->Uid);
    UndoUpdateChangeCards(undoRequest);
}

void ChangeCardSystem::OnUndoSupplyCard(Request& undoRequest) {
    if (undoRequest.OldRequest->IsSuccess()) {
        ListTopChanges(-1);
        UndoUpdateChangeCards(undoRequest);
    }
    NextUndo(undoRequest);
}

void ChangeCardSystem::UndoUpdateChangeCards(Request& undoRequest) {
    QoroBaseResponse* main = undoRequest.MainOp().get();
    for (ChangeCard* card : _topChangeList) {
        card->UndoChangeCardNumber();
        main->AddChildOp(MakeRecord<QoroChangeChangeChangeCardNumRes>(card->Uid(), card->CardInfo().num));
    }
}

}  // namespace QoroGame
