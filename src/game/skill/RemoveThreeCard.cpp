/*
 * Removes randomly picked number cards at the end of the deal, gathering every effect in one
 * record below the main operation. Each removal may turn up further cards, so candidates are
 * collected in rounds until enough are gone or none is left.
 */
#include "game/skill/RemoveThreeCard.h"

#include "framework/EzDebug.h"
#include "game/cards/NumberCard.h"
#include "game/response/SkillResponses.h"
#include "game/room/BattleRoom.h"
#include "game/system/AutoFlipCardSystem.h"

namespace QoroGame {

RemoveThreeCard::RemoveThreeCard(BattleRoom& room) : BaseSystem(room) {
    On(RequestType::DealOver, &RemoveThreeCard::OnDealOver);
}

void RemoveThreeCard::OnDealOver(Request& request) {
    BattleRoom& room = *_context;
    RoomTableData& table = *room.RoomTableData;
    if (table.InTableList.size() < RemoveCount) return;

    auto res = MakeRecord<QoroPlayRemoveCardsSkillRes>();
    std::vector<int> removed;
    std::vector<BaseCard*> candidates;
    while (removed.size() < RemoveCount) {
        candidates.clear();
        for (int uid : table.InTableList) {
            BaseCard* card = table.TableDic.at(uid);
            if (card->IsPositive() && card->PileData()->CanTrigger() && card->As<NumberCard>())
                candidates.push_back(card);
        }
        if (candidates.empty()) {
            // The deal goes on with what could be removed; the rest of the chain still acts.
            EzDebug::LogWarning("remove three card found no free card after {0} removed", removed.size());
            break;
        }
        // This round draws only from the list gathered above. With one free card at first, it is
        // removed, the outer loop gathers again, and cards just turned up can supply the other
        // two.
        while (removed.size() < RemoveCount && !candidates.empty()) {
            auto j = static_cast<size_t>(room.TimeRandom->Next(0, static_cast<int>(candidates.size())));
            BaseCard* card = candidates[j];
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(j));
            EzDebug::Log("remove three card remove {0}", card->ToString());
            removed.push_back(card->Uid());
            res->AddChildOp(table.RemoveTableCard(card));
            // The old position is kept before the card moves off screen, because the flip step
            // needs the place that was vacated.
            PileDataPtr below = card->PileData();
            card->ChangePileData(PileData::CareteOutScreenPileData());
            AutoFlipCardSystem::TryFlipCards(room, res, below);
        }
    }
    res->Uids = std::move(removed);
    request.MainOp()->AddChildOp(std::move(res));
    Next(request);
}

}  // namespace QoroGame
