#pragma once
#include "game/pipeline/BaseSystem.h"
#include "game/response/QoroBaseResponse.h"

namespace QoroGame {

// Feeds the room's streaks with every taken card, breaks the streak on every
// draw, reports each step and undoes it.
class StreakSystem : public BaseSystem {
public:
    explicit StreakSystem(BattleRoom& room);

    void GenStreakData(Request& request);
    void OnEliminateCard(Request& request);
    void OnActiveWindmillCard(Request& request);
    void OnSupplyCard(Request& request);
    void OnUndoEliminateCard(Request& undoRequest);
    void OnUndoActiveWindmillCard(Request& undoRequest);
    void OnUndoSupplyCard(Request& undoRequest);

    // One taken card's step; null for a card without a face (a super card
    // taken from the table), which does not count towards a streak.
    ResponsePtr EliminateOneCard(int cardUid);
    // Undoes the newest streak step.
    ResponsePtr UndoEliminateOneCard();

private:
    bool Counts(int cardUid) const;
};

}  // namespace QoroGame
