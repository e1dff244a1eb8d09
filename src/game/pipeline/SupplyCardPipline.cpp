/*
 * Builds and runs the chain that serves a draw from the pile. Streak, bomb and change links are
 * added only where the room needs them, behind the two that are always present. Process refuses
 * early, so no link runs for a draw that cannot happen.
 */
#include "game/pipeline/SupplyCardPipline.h"

#include "game/room/BattleRoom.h"
#include "game/system/BombSystem.h"
#include "game/system/BottomSystem.h"
#include "game/system/CacheOperationSystem.h"
#include "game/system/ChangeCardSystem.h"
#include "game/system/StreakSystem.h"

namespace QoroGame {

std::unique_ptr<IPipline> SupplyCardPipline::CreatePipline(BattleRoom& room) {
    auto p = std::make_unique<SupplyCardPipline>(room);
    p->AddSystem(std::make_unique<CacheOperationSystem>(room));
    p->AddSystem(std::make_unique<BottomSystem>(room));
    if (room.StreaksOn()) p->AddSystem(std::make_unique<StreakSystem>(room));
    if (room.HasCardType(CardType::Bomb)) p->AddSystem(std::make_unique<BombSystem>(room));
    if (room.HasCardType(CardType::Change)) p->AddSystem(std::make_unique<ChangeCardSystem>(room));
    return p;
}

bool SupplyCardPipline::Process(Request& request) {
    BattleRoom& room = Room();
    BaseCard* current = room.CurrentCard();
    // The order keeps the tests valid: RoomBottomData is checked before its list is read, and
    // current before IsSuperCard is called. A super card on the foundation blocks the draw, as
    // does an empty pile.
    if (room.State != GameState::InGame || !room.RoomBottomData || room.RoomBottomData->BottomList.empty() ||
        !current || current->IsSuperCard())
        return false;
    BasePipline::Process(request);
    return request.IsSuccess();
}

}  // namespace QoroGame
