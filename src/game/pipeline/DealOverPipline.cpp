/*
 * Builds and runs the chain for the end of the deal. CreatePipline asks the room once which card
 * types and skills it has and adds links for those alone, so the chain does not adapt to later
 * changes. Process then runs it and, if the table is already empty, adds the win to the same
 * request.
 */
#include "game/pipeline/DealOverPipline.h"

#include "game/response/GameResponses.h"
#include "game/room/BattleRoom.h"
#include "game/skill/AddSuperCard.h"
#include "game/skill/RemoveBombCard.h"
#include "game/skill/RemoveChangeCard.h"
#include "game/skill/RemoveLock.h"
#include "game/skill/RemoveThreeCard.h"
#include "game/system/BottomSystem.h"

namespace QoroGame {

std::unique_ptr<IPipline> DealOverPipline::CreatePipline(BattleRoom& room) {
    auto p = std::make_unique<DealOverPipline>(room);
    bool bombs = room.HasCardType(CardType::Bomb), changes = room.HasCardType(CardType::Change);
    p->AddSystem(std::make_unique<BottomSystem>(room));
    if (room.HasSkill(RemoveThreeCard::SkillId)) p->AddSystem(std::make_unique<RemoveThreeCard>(room));
    if (room.HasSkill(AddSuperCard::SkillId)) p->AddSystem(std::make_unique<AddSuperCard>(room));
    // Both conditions count: a room without bombs gets no link here even when it has the skill.
    if (bombs && room.HasSkill(RemoveBombCard::SkillId))
        p->AddMiddleware(nullptr, RemoveBombCard::OnDealOver);
    if (changes && room.HasSkill(RemoveChangeCard::SkillId))
        p->AddMiddleware(nullptr, RemoveChangeCard::OnDealOver);
    if (room.HasSkill(RemoveLock::SkillId)) p->AddMiddleware(nullptr, RemoveLock::OnDealOver);
    return p;
}

// State is read again after the chain, so a game that left InGame inside it gets no win response.
bool DealOverPipline::Process(Request& request) {
    BattleRoom& room = Room();
    request.set_MainOp(MakeRecord<QoroCommonResponse>(OperationType::GameOp, GameEventType::DealOver));
    BasePipline::Process(request);
    // The three-card remover can clear a small table before the first move.
    if (request.IsSuccess() && room.State == GameState::InGame && room.RoomTableData->IsTableCleared())
        request.AppendResponse(room.OnGameWin());
    return request.IsSuccess();
}

}  // namespace QoroGame
