#include "game/system/ChangeCardSystem.h"

#include "game/cards/ChangeCard.h"
#include "game/response/CardResponses.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

ChangeCardSystem::ChangeCardSystem(BattleRoom& room) : BaseSystem(room) {
    On(RequestType::ShowTable, [this](Request& r) { InitSystem(r); });
    On(RequestType::ClickCard, [this](Request& r) { OnEliminateCard(r); });
    On(RequestType::SupplyCard, [this](Request& r) { OnSupplyCard(r); });
    OnUndo(RequestType::ClickCard, [this](Request& r) { OnUndoEliminateCard(r); });
    OnUndo(RequestType::SupplyCard, [this](Request& r) { OnUndoSupplyCard(r); });
}

void ChangeCardSystem::InitSystem(Request& request) {
    BattleRoom& room = *_context;
    room.RoomChangeData = std::make_unique<QoroGame::RoomChangeData>();
    for (BaseCard* card : room.RoomTableData->TableList)
        if (card->CardType() == CardType::Change)
            room.RoomChangeData->AllChangeCardList.push_back(static_cast<ChangeCard*>(card));
    _topChangeList = {};
    _topChangeList.reserve(room.RoomChangeData->AllChangeCardList.size());
    Next(request);
}

void ChangeCardSystem::ListTopChanges(int exceptUid) const {
    if (!_context->RoomChangeData) return _topChangeList.clear();
    _context->RoomChangeData->GetTopChangeList(*_context, _topChangeList, exceptUid);
}

void ChangeCardSystem::OnEliminateCard(Request& request) {
    const auto& table = _context->RoomTableData->TableList;
    if (request.PI0 < 0 || static_cast<size_t>(request.PI0) >= table.size())
        return request.set_IsSuccess(false);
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
