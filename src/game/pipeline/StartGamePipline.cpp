/*
 * Turns a loaded room into a running game. Process lets its own small chain generate the table
 * first, then registers the pipelines for all later requests, and last copies costs, star scores,
 * streak and card types into one record for the view. The order matters, because the later steps
 * read what the earlier ones have put into the room.
 */
#include "game/pipeline/StartGamePipline.h"

#include "game/pipeline/ActiveWindmillCardPipline.h"
#include "game/pipeline/BuyBottomCardsPipline.h"
#include "game/pipeline/BuySuperPipline.h"
#include "game/pipeline/DealOverPipline.h"
#include "game/pipeline/EliminateCardPipline.h"
#include "game/pipeline/SamplePipline.h"
#include "game/pipeline/SupplyCardPipline.h"
#include "game/pipeline/UndoPipline.h"
#include "game/records/LuaGameData.h"
#include "game/response/GameResponses.h"
#include "game/room/BattleRoom.h"
#include "game/skill/AddSuperCard.h"
#include "game/skill/AddWindmillCard.h"
#include "game/system/BombSystem.h"
#include "game/system/ChangeCardSystem.h"
#include "game/system/StreakSystem.h"
#include "game/system/TableSystem.h"

namespace QoroGame {

std::unique_ptr<IPipline> StartGamePipline::CreatePipline(BattleRoom& room) {
    auto p = std::make_unique<StartGamePipline>(room);
    // As a left action, GenTable runs before the StreakSystem behind it, which therefore finds the
    // table generated.
    p->AddMiddleware(TableSystem::GenTable, nullptr);
    if (room.StreaksOn()) p->AddSystem(std::make_unique<StreakSystem>(room));
    return p;
}

// DealTable is again a left action, so the bomb and change links run after it. The SamplePipline
// gets no checks here, and without them its Process returns true.
std::unique_ptr<IPipline> StartGamePipline::CreateShowTablePipline(BattleRoom& room) {
    auto p = std::make_unique<SamplePipline>(static_cast<int>(RequestType::ShowTable), room);
    p->AddMiddleware(TableSystem::DealTable, nullptr);
    if (room.HasCardType(CardType::Bomb)) p->AddSystem(std::make_unique<BombSystem>(room));
    if (room.HasCardType(CardType::Change)) p->AddSystem(std::make_unique<ChangeCardSystem>(room));
    return p;
}

// Each factory reads the room while it builds its chain, so card types and skills must be settled
// before this call. A type or skill that appears later gets no links.
void StartGamePipline::ConifgRoomPipline(BattleRoom& room) {
    room.AddPipline(CreateShowTablePipline(room));
    room.AddPipline(BattleRoom::CreateShowBottomPipline(room));
    room.AddPipline(DealOverPipline::CreatePipline(room));
    room.AddPipline(SupplyCardPipline::CreatePipline(room));
    room.AddPipline(UndoPipline::CreatePipline(room));
    room.AddPipline(EliminateCardPipline::CreatePipline(room));
    room.AddPipline(BuyBottomCardsPipline::CreatePipline(room));
    room.AddPipline(BuySuperPipline::CreatePipline(room));
    if (room.HasSkill(AddWindmillCard::SkillId))
        room.AddPipline(ActiveWindmillCardPipline::CreatePipline(room));
}

bool StartGamePipline::Process(Request& request) {
    BattleRoom& room = Room();
    // A room starts once; a second start would deal and register everything again.
    if (room.State != GameState::ToBegin) {
        request.set_IsSuccess(false);
        return false;
    }
    // State and the core card stack are set before the chain, so its links already work on a
    // running game. The new state also makes a second start fail the test above.
    room.State = GameState::InGame;
    room.RoomCoreCardStack.emplace();
    BasePipline::Process(request);
    // Must follow the chain: the factories ask HasCardType, and GenTable has run by now.
    ConifgRoomPipline(room);
    // Has to come before StarScore is copied into the record below.
    room.RoomResultData->CalcStarScore(room);

    const LevelData& level = *room.LevelData;
    auto data = std::make_shared<LuaGameData>();
    data->Seed = room.Seed;
    // The costs are copied by position: a level value of (1, 2, 3) becomes First 1, Second 2 and
    // Final 3.
    data->BuyFiveCardConsume = LuaConsumeData(level.buyCardsCost);
    data->UndoConsume = LuaConsumeData(level.undoCost);
    data->BuySuperCardConsume = LuaConsumeData(level.buyGoldenCost);
    data->StarScore = room.RoomResultData->StarScore;
    // The pointer stays null when streaks are off or the room has no streak data.
    if (room.StreaksOn() && room.RoomStreakData)
        data->StreakBonusData = room.RoomStreakData->CurrentData->GetLuaStreakData();
    // This is a copy, so the two skill types appended below reach the view but not the list of the
    // room.
    data->CardTypes = room.RoomTableData->CardTypeList;
    if (room.HasSkill(AddWindmillCard::SkillId))
        data->CardTypes.push_back(static_cast<int>(CardType::Windmill));
    if (room.HasSkill(AddSuperCard::SkillId))
        data->CardTypes.push_back(static_cast<int>(CardType::SkillSuper));
    data->FlowerpotData = level.FlowerpotData();
    // The record takes over the pointer, so data is null after this line and must be complete
    // before it.
    request.set_MainOp(MakeRecord<QoroRefreshGameViewRes>(std::move(data), level.GuideData));
    return true;
}

}  // namespace QoroGame
