/*
 * Places the super cards once the deal is over. It collects the level's slots that table cards
 * still cover, draws AddCount of them at random, and creates a card for each, numbered after the
 * level's own cards. A second pass writes the cover links into the neighbours, and a record of the
 * new cards joins the response. The table's TableList must hold one card per level entry
 * beforehand, because indexes double as ids.
 */
#include "game/skill/AddSuperCard.h"

#include <algorithm>

#include "framework/EzDebug.h"
#include "game/cards/BaseCard.h"
#include "game/level/LevelData.h"
#include "game/response/SkillResponses.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

namespace {
// The room has no text of its own, so a log line names it by its qualified
// type name, as any plain object of the game reads when formatted.
constexpr const char* kRoomText = "QoroGame.BattleRoom";

template <class T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

AddSuperCard::AddSuperCard(BattleRoom& room) : BaseSystem(room) {
    On(RequestType::DealOver, &AddSuperCard::OnDealOver);
}

void AddSuperCard::OnDealOver(Request& request) {
    BattleRoom& room = *_context;
    const LevelData& level = *room.LevelData;
    const auto& slots = level.SuperSkillCardArr;
    // Too few slots in the level ends quietly, while too few open ones are logged below.
    if (slots.size() < AddCount) return;
    RoomTableData& table = *room.RoomTableData;

    // A slot qualifies when a table card still on the table covers it.
    std::vector<size_t> candidates;
    auto consider = [&](int uid) {
        const BaseCard* card = table.TableDic.at(uid);
        int t = card->PileData()->PileIndex;
        for (size_t i = 0; i < slots.size(); ++i) {
            const SuperSkillCardData& slot = slots[i];
            // Several table cards can cover one slot, so the second test keeps it from being
            // listed and drawn twice.
            if (!Contains(slot.CardParents, t) || Contains(candidates, i)) continue;
            // A card listed as both parent and child of the slot counts only while it faces the
            // way the level data gives.
            if (Contains(slot.CardChilds, t) &&
                card->IsPositive() != level.cardArr.at(static_cast<size_t>(t)).positive)
                continue;
            candidates.push_back(i);
        }
    };
    for (int uid : table.InTableList) consider(uid);
    for (int uid : table.OutTableList) consider(uid);
    if (candidates.size() < AddCount) {
        EzDebug::LogError("{0} use super card skill error not enough super card pos", kRoomText);
        return;
    }

    std::vector<size_t> chosen;
    for (size_t k = 0, a = candidates.size(); k < AddCount; ++k, --a) {
        auto j = static_cast<size_t>(room.TimeRandom->Next(0, static_cast<int>(a)));
        chosen.push_back(candidates[j]);
        // The last live entry fills the gap, so no slot is drawn twice. With {1, 4, 7, 9} and j =
        // 1, slot 4 is chosen and the next draw is from {1, 9, 7}.
        candidates[j] = candidates[a - 1];
    }

    const int n = static_cast<int>(level.cardArr.size());
    // Keeps cards that have left the table out of the new links.
    auto onTable = [&](int index) {
        return index >= 0 && static_cast<size_t>(index) < table.TableList.size() &&
               table.TableList[static_cast<size_t>(index)]->PileData()->PileType == CardPileType::Table;
    };
    auto chosenIds = [&](const std::vector<int>& slotIds, std::vector<int>& out) {
        // Turns slot ids into table indexes and drops slots that were not drawn. With n = 40 and
        // chosen ids 5, 2, 8, id 2 becomes 41.
        for (int id : slotIds)
            for (size_t c = 0; c < chosen.size(); ++c)
                if (slots[chosen[c]].Id == id) out.push_back(n + static_cast<int>(c));
    };
    std::vector<BaseCard*> placed;
    for (size_t k = 0; k < AddCount; ++k) {
        const SuperSkillCardData& slot = slots[chosen[k]];
        CardData data;
        data.id = n + static_cast<int>(k);
        data.cardType = CardType::SkillSuper;
        data.cardPos = slot.Pos;
        data.cardRot = slot.Rot;
        for (int i : slot.CardParents)
            if (onTable(i)) data.father.push_back(i);
        chosenIds(slot.SkillParents, data.father);
        for (int i : slot.CardChilds)
            if (onTable(i)) data.son.push_back(i);
        chosenIds(slot.SkillChilds, data.son);

        auto pile = PileData::CreateTablePileData(data, slot.Layer + 1);
        BaseCard* card = room.RegisterCard(BaseCard::CreateCard(data, LuaCardInfo::Empty, std::move(pile)));
        table.TableList.push_back(card);  // its index is its id; it never blocks the win
        table.TableDic[card->Uid()] = card;
        placed.push_back(card);
    }

    std::vector<LuaCardDataPtr> records;
    // Needs its own pass: a link may name a super card placed later, and at() would throw while
    // that card is missing from TableList.
    for (BaseCard* card : placed) {
        int id = card->PileData()->PileIndex;
        for (int f : card->PileData()->CurFather())
            table.TableList.at(static_cast<size_t>(f))->PileData()->TryAddSon(id);
        for (int s : card->PileData()->ChildList)
            table.TableList.at(static_cast<size_t>(s))->PileData()->TryAddParent(id);
        records.push_back(card->GetLuaCardData());
    }
    Next(request);
    // Added after the later links have run, so it follows any child records they added; the main
    // operation must be set by now.
    request.MainOp()->AddChildOp(MakeRecord<QoroPlaySuperSkillRes>(std::move(records)));
}

}  // namespace QoroGame
