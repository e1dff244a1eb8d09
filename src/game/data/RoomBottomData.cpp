/*
 * Maintains the draw pile as a vector whose positions are mirrored in the cards' pile records, and
 * values the cards left in it. Insertions and removals in the middle renumber the cards above the
 * spot, because RemoveBottom finds a card through its recorded index instead of searching.
 */
#include "game/data/RoomBottomData.h"

#include <algorithm>
#include <stdexcept>

#include "game/GameEnv.h"
#include "game/cards/BaseCard.h"
#include "game/data/HitScoreTool.h"

namespace QoroGame {

void RoomBottomData::AddBottomCard(BaseCard* card) {
    card->ChangePileData(PileData::CreateBottomPileData(static_cast<int>(BottomList.size())));
    BottomList.push_back(card);
}

void RoomBottomData::AddRandomInsertBottomCard(BaseCard* card) {
    InsertBottomCard(GetInsertBottomIndex(), card);
}

void RoomBottomData::InsertBottomCard(int index, BaseCard* card) {
    card->PileData()->PileIndex = index;
    BottomList.insert(BottomList.begin() + index, card);
    // The inserted card already has its index, so renumbering starts one above it.
    Renumber(static_cast<size_t>(index) + 1);
}

void RoomBottomData::RemoveBottom(BaseCard* card) {
    auto index = static_cast<size_t>(card->PileData()->PileIndex);
    // A stale index would erase a different card. A negative index becomes huge in the unsigned
    // cast and fails the size test too.
    if (index >= BottomList.size() || BottomList[index] != card)
        throw std::logic_error("card " + std::to_string(card->Uid()) +
                               " is not where the draw pile recorded it");
    BottomList.erase(BottomList.begin() + static_cast<std::ptrdiff_t>(index));
    Renumber(index);
}

void RoomBottomData::Renumber(size_t from) {
    for (size_t i = from; i < BottomList.size(); ++i)
        BottomList[i]->PileData()->PileIndex = static_cast<int>(i);
}

// With 30 cards the random bounds are 11 and 21, and the floor of 10 has no effect. With 100 cards
// the bounds are 34 and 67, so the floor of 80 wins and the spot is fixed.
int RoomBottomData::GetInsertBottomIndex() const {
    int n = static_cast<int>(BottomList.size());
    if (n < 2) return n;
    int third = n / 3;
    int lo = std::min(third + 1, n - 1), hi = std::min(2 * third + 1, n - 1);
    int r = GameEnv::RandomRange(lo, hi);
    return std::max(r, n - 20);
}

int RoomBottomData::GetRecoveryCardRewardCoin(Vector2Int p) const {
    int coins = 0;
    for (size_t a = 0; a < BottomList.size(); ++a) {
        // The value grows with the position from the bottom: p = (10, 5) yields 10, 15, 20, before
        // any doubling.
        int value = p.x + static_cast<int>(a) * p.y;
        coins += BottomList[a]->IsDoubleBottomRecallPrice() ? value * 2 : value;
    }
    return coins;
}

int RoomBottomData::GetRecoveryCardRewardScore() const {
    // A fresh counter prices the pile as a run of its own and leaves the room's current run alone.
    // With the default constants the first three cards give 100, 130 and 160.
    HitScoreTool tool;
    int score = 0;
    for (BaseCard* card : BottomList) {
        int hit = tool.ClickOne();
        score += card->IsDoubleBottomRecallPrice() ? hit * 2 : hit;
    }
    return score;
}

}  // namespace QoroGame
