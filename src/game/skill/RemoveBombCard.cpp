#include "game/skill/RemoveBombCard.h"

namespace QoroGame {

void RemoveBombCard::OnDealOver(BattleRoom&, Request&) {}
void RemoveBombCard::OnClickCard(BattleRoom&, Request&) {}
void RemoveBombCard::OnActiveWindmillCard(BattleRoom&, Request&) {}

}  // namespace QoroGame
