#include "game/system/TableSystem.h"

#include "game/cards/BaseCard.h"
#include "game/data/GameUtil.h"
#include "game/deck/CardGroup.h"
#include "game/deck/SeedCtrlTableGenerator.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

void TableSystem::Process(Request& request) {
    if (request.ReqType == static_cast<int>(RequestType::ShowTable))
        DealTable(*_context, request);
    else if (request.ReqType == static_cast<int>(RequestType::StartGame))
        GenTable(*_context, request);
    else
        BaseSystem::Process(request);
}

void TableSystem::GenTable(BattleRoom& room, Request& /*request*/) {
    room.CardGroup = std::make_unique<QoroGame::CardGroup>(room);
    std::map<int, LuaCardInfo> faces = SeedCtrlTableGenerator().GenerateTableCard(room);
    const auto& cardArr = room.LevelData->cardArr;
    std::vector<BaseCard*> cards;
    cards.reserve(cardArr.size());
    for (const CardData& data : cardArr) {
        auto pile = PileData::CreateTablePileData(data, GameUtil::GetParentLayerDepth(data.id, cardArr));
        auto face = faces.find(data.id);
        LuaCardInfo info = face != faces.end() ? face->second : LuaCardInfo{};
        cards.push_back(room.RegisterCard(BaseCard::CreateCard(data, info, std::move(pile))));
    }
    const auto& locks = room.LevelData->lockList;
    room.RoomTableData = std::make_unique<QoroGame::RoomTableData>(static_cast<int>(cards.size()),
                                                                   static_cast<int>(locks.size()));
    room.RoomTableData->Init(cards, locks);
}

void TableSystem::DealTable(BattleRoom& /*room*/, Request& /*request*/) {}

}  // namespace QoroGame
