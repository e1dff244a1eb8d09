/*
 * Assembles the chain of systems that handles a windmill request, then runs it behind a check of
 * the room's state. CreatePipline reads the room's streak setting, card types and skills once, so
 * the chain reflects the room as it was at creation. Process adds the win response after the chain
 * has run.
 */
#include "game/pipeline/ActiveWindmillCardPipline.h"

#include "game/response/GameResponses.h"
#include "game/room/BattleRoom.h"
#include "game/skill/RemoveBombCard.h"
#include "game/skill/RemoveChangeCard.h"
#include "game/system/AutoFlipCardSystem.h"
#include "game/system/BottomSystem.h"
#include "game/system/CacheOperationSystem.h"
#include "game/system/StreakSystem.h"
#include "game/system/TableSystem.h"

namespace QoroGame {

std::unique_ptr<IPipline> ActiveWindmillCardPipline::CreatePipline(BattleRoom& room) {
    auto p = std::make_unique<ActiveWindmillCardPipline>(room);
    p->AddSystem(std::make_unique<CacheOperationSystem>(room));
    p->AddSystem(std::make_unique<BottomSystem>(room));
    p->AddSystem(std::make_unique<TableSystem>(room));
    if (room.StreaksOn()) p->AddSystem(std::make_unique<StreakSystem>(room));
    p->AddSystem(std::make_unique<AutoFlipCardSystem>(room));
    if (room.HasCardType(CardType::Bomb) && room.HasSkill(RemoveBombCard::SkillId))
        p->AddMiddleware(nullptr, RemoveBombCard::OnActiveWindmillCard);
    if (room.HasCardType(CardType::Change) && room.HasSkill(RemoveChangeCard::SkillId))
        p->AddMiddleware(nullptr, RemoveChangeCard::OnActiveWindmillCard);
    return p;
}

bool ActiveWindmillCardPipline::Process(Request& request) {
    BattleRoom& room = Room();
    BaseCard* current = room.CurrentCard();
    // The null tests come before the calls that dereference. A refusal here returns false with the
    // request untouched.
    if (room.State != GameState::InGame || !room.RoomBottomData || room.RoomBottomData->BottomList.empty() ||
        !current || current->IsSuperCard())
        return false;
    // The base result is always true, so success is read from the request instead.
    BasePipline::Process(request);
    // An undo request never adds a win, even if the table is clear.
    if (!request.IsUndoRequest() && request.IsSuccess() && room.RoomTableData->IsTableCleared())
        request.AppendResponse(room.OnGameWin());
    return request.IsSuccess();
}

}  // namespace QoroGame
