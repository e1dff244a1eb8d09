/*
 * Runs a chain built around a single BottomSystem, and only while the game is in progress.
 */
#include "game/pipeline/BuyBottomCardsPipline.h"

#include "game/room/BattleRoom.h"
#include "game/system/BottomSystem.h"

namespace QoroGame {

std::unique_ptr<IPipline> BuyBottomCardsPipline::CreatePipline(BattleRoom& room) {
    auto p = std::make_unique<BuyBottomCardsPipline>(room);
    p->AddSystem(std::make_unique<BottomSystem>(room));
    return p;
}

bool BuyBottomCardsPipline::Process(Request& request) {
    // This refusal shows in the return value alone; the request's success flag is not touched.
    if (Room().State != GameState::InGame) return false;
    BasePipline::Process(request);
    return request.IsSuccess();
}

}  // namespace QoroGame
