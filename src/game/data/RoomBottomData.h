#pragma once
#include <cstddef>
#include <vector>

#include "game/level/VectorInt.h"

namespace QoroGame {

class BaseCard;

// The draw pile, bottom to top: the last card is the next one turned, and
// every card's pile index equals its position.
class RoomBottomData {
public:
    std::vector<BaseCard*> BottomList;
    int BottomExchangeRate = 10;  // percent

    BaseCard* GetLast() const { return BottomList.empty() ? nullptr : BottomList.back(); }
    void RemoveLast() {
        if (!BottomList.empty()) BottomList.pop_back();
    }
    void AddBottomCard(BaseCard* card);
    // Somewhere in the middle third, never more than 20 below the top.
    void AddRandomInsertBottomCard(BaseCard* card);
    void RemoveBottom(BaseCard* card);
    int GetInsertBottomIndex() const;

    // The value of the cards left at a win; special cards count double.
    int GetRecoveryCardRewardCoin(Vector2Int recoverCardParams) const;
    int GetRecoveryCardRewardScore() const;

private:
    void InsertBottomCard(int index, BaseCard* card);
    void Renumber(size_t from);
};

}  // namespace QoroGame
