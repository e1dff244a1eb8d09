/*
 * Builds and runs the chain for taking a table card. CreatePipline fixes the links when the
 * pipeline is made, leaving out those for card types, skills or streaks the room does not have.
 * Process guards the chain with the game state and looks for a win only after the links have
 * finished.
 */
#include "game/pipeline/EliminateCardPipline.h"

#include "game/response/GameResponses.h"
#include "game/room/BattleRoom.h"
#include "game/skill/RemoveBombCard.h"
#include "game/skill/RemoveChangeCard.h"
#include "game/system/AutoFlipCardSystem.h"
#include "game/system/BombSystem.h"
#include "game/system/CacheOperationSystem.h"
#include "game/system/ChangeCardSystem.h"
#include "game/system/StreakSystem.h"
#include "game/system/TableSystem.h"

namespace QoroGame {

std::unique_ptr<IPipline> EliminateCardPipline::CreatePipline(BattleRoom& room) {
    auto p = std::make_unique<EliminateCardPipline>(room);
    bool bombs = room.HasCardType(CardType::Bomb), changes = room.HasCardType(CardType::Change);
    // The order of these calls is the order of the links, so moving one changes what the later
    // links find in the room.
    p->AddSystem(std::make_unique<CacheOperationSystem>(room));
    if (bombs) p->AddSystem(std::make_unique<BombSystem>(room));
    if (bombs && room.HasSkill(RemoveBombCard::SkillId))
        p->AddMiddleware(nullptr, RemoveBombCard::OnClickCard);
    if (changes) p->AddSystem(std::make_unique<ChangeCardSystem>(room));
    if (changes && room.HasSkill(RemoveChangeCard::SkillId))
        p->AddMiddleware(nullptr, RemoveChangeCard::OnClickCard);
    p->AddSystem(std::make_unique<TableSystem>(room));
    if (room.StreaksOn()) p->AddSystem(std::make_unique<StreakSystem>(room));
    p->AddSystem(std::make_unique<AutoFlipCardSystem>(room));
    return p;
}

bool EliminateCardPipline::Process(Request& request) {
    BattleRoom& room = Room();
    // Leaves without setting the success flag, so the caller has to look at the returned false.
    if (room.State != GameState::InGame) return false;
    BasePipline::Process(request);
    // An undo request never wins the game, even if the table reads as cleared at that point.
    if (!request.IsUndoRequest() && request.IsSuccess() && room.RoomTableData->IsTableCleared())
        request.AppendResponse(room.OnGameWin());
    return request.IsSuccess();
}

}  // namespace QoroGame
