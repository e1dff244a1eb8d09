/*
 * Selects, for bombs and for change cards, the ones that take part in the step after a move. Both
 * public methods forward to one template, so the two kinds follow the same rule. The room is only
 * read; its table data must exist.
 */
#include <algorithm>

#include "game/cards/BombCard.h"
#include "game/cards/ChangeCard.h"
#include "game/data/RoomBombData.h"
#include "game/data/RoomChangeData.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

namespace {
// The result is cleared first, so a caller can reuse its vector, and it keeps the order of the
// source list.
template <class Card>
void OnTop(const BattleRoom& room, const std::vector<Card*>& all, std::vector<Card*>& result, int exceptUid) {
    result.clear();
    const RoomTableData& table = *room.RoomTableData;
    for (Card* card : all) {
        if (card->Uid() == exceptUid || card->PileData()->PileType != CardPileType::Table ||
            !card->IsPositive())
            continue;
        // Lying on the table is not enough: the uid must also be in the table's in-view list.
        if (std::find(table.InTableList.begin(), table.InTableList.end(), card->Uid()) ==
            table.InTableList.end())
            continue;
        if (table.IsCardInLock(*card)) continue;
        result.push_back(card);
    }
}
}  // namespace

void RoomBombData::GetTopBombList(const BattleRoom& room, std::vector<BombCard*>& resultList,
                                  int exceptUid) const {
    OnTop(room, AllBombCardList, resultList, exceptUid);
}

void RoomChangeData::GetTopChangeList(const BattleRoom& room, std::vector<ChangeCard*>& resultList,
                                      int exceptUid) const {
    OnTop(room, AllChangeCardList, resultList, exceptUid);
}

}  // namespace QoroGame
