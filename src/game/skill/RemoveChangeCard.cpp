#include "game/skill/RemoveChangeCard.h"

namespace QoroGame {

void RemoveChangeCard::OnDealOver(BattleRoom&, Request&) {}
void RemoveChangeCard::OnClickCard(BattleRoom&, Request&) {}
void RemoveChangeCard::OnActiveWindmillCard(BattleRoom&, Request&) {}

}  // namespace QoroGame
