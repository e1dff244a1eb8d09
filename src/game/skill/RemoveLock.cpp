#include "game/skill/RemoveLock.h"

namespace QoroGame {

void RemoveLock::OnDealOver(BattleRoom&, Request&) {}

}  // namespace QoroGame
