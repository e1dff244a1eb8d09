#pragma once
#include <vector>

#include "game/pipeline/BaseSystem.h"

namespace QoroGame {

class BaseCard;
class LevelData;
class RoomBottomData;

// The draw pile's rules: deals the pile, turns its first card at the end of
// the deal and the next one on every draw (which closes the current run),
// takes the windmill card off it and adds purchased cards; draws and
// windmill uses are undone exactly.
class BottomSystem : public BaseSystem {
public:
    explicit BottomSystem(BattleRoom& room);

    void InitBottom(Request& request);
    void SupplyFirstCard(Request& request);
    void SupplyCard(Request& request);
    void ActiveWindmill(Request& request);
    void BuyBottomCards(Request& request);
    void UndoSupplyCard(Request& undoRequest);
    void UndoActiveWindmill(Request& undoRequest);

    // Moves the top card of the pile onto the foundation.
    BaseCard* SupplyCard();
    // A number card on top of the pile.
    BaseCard* CreateBottomNormalCard(int num, int color);

    // Swaps a useless next card of the pile for a playable one, at the
    // pile's exchange rate.
    static void CheckBottomCardExchange(BattleRoom& room, const LevelData& levelData, BaseCard* lastCard);

private:
    RoomBottomData& _bottomData() const;

    std::vector<int> _hitCountStack;  // the run each draw closed, newest last
};

}  // namespace QoroGame
