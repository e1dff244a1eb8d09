#include "game/system/StreakSystem.h"

#include "game/room/BattleRoom.h"

namespace QoroGame {

StreakSystem::StreakSystem(BattleRoom& room) : BaseSystem(room) {
    On(RequestType::StartGame, [this](Request& r) { GenStreakData(r); });
}

void StreakSystem::GenStreakData(Request& request) {
    _context->RoomStreakData = std::make_unique<QoroGame::RoomStreakData>(*_context);
    Next(request);
}

}  // namespace QoroGame
