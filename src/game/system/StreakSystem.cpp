/*
 * Keeps the streak in step with the moves and reports every change inside the move's main
 * response. Clicks and windmills go through the same one-card step, which either advances the
 * current streak or pays out a finished one. Undo has no step number to go by: it takes back the
 * newest step, so it must be called exactly as often as steps were made. Cards that are not number
 * cards make no step and are skipped in both directions.
 */
#include "game/system/StreakSystem.h"

#include <algorithm>
#include <stdexcept>

#include "game/cards/NumberCard.h"
#include "game/data/GameUtil.h"
#include "game/response/StreakResponses.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

StreakSystem::StreakSystem(BattleRoom& room) : BaseSystem(room) {
    On(RequestType::StartGame, &StreakSystem::GenStreakData);
    On(RequestType::ClickCard, &StreakSystem::OnEliminateCard);
    On(RequestType::ActiveWindmill, &StreakSystem::OnActiveWindmillCard);
    On(RequestType::SupplyCard, &StreakSystem::OnSupplyCard);
    OnUndo(RequestType::ClickCard, &StreakSystem::OnUndoEliminateCard);
    OnUndo(RequestType::ActiveWindmill, &StreakSystem::OnUndoActiveWindmillCard);
    OnUndo(RequestType::SupplyCard, &StreakSystem::OnUndoSupplyCard);
}

void StreakSystem::GenStreakData(Request& request) {
    _context->RoomStreakData = std::make_unique<QoroGame::RoomStreakData>(*_context);
    Next(request);
}

// Uses the same number-card test as EliminateOneCard, so undo skips exactly the cards that made no
// step.
bool StreakSystem::Counts(int cardUid) const {
    return _context->AllCardsDic.at(cardUid)->As<NumberCard>() != nullptr;
}

ResponsePtr StreakSystem::EliminateOneCard(int cardUid) {
    const NumberCard* card = _context->AllCardsDic.at(cardUid)->As<NumberCard>();
    if (!card) return nullptr;
    int colorType = GameUtil::GetStreakColorType(card->CardInfo().color);
    QoroGame::RoomStreakData& streaks = *_context->RoomStreakData;
    // Bound before OnCardEliminate, so that on a finished streak it still names the one being
    // paid, while streaks.CurrentData below is read afresh for the streak that follows.
    const StreakData& streak = *streaks.CurrentData;
    // False means the streak goes on: only its count is reported and nothing is paid.
    if (!streaks.OnCardEliminate(colorType))
        return MakeRecord<QoroUpdateStreakData>(streak.CurrentNum, colorType);

    CardArray cards = streak.GetBonusCards();
    if (cards && cards->size() >= 2) std::sort(cards->begin(), cards->end(), LuaCardData::SortByPileIndex);
    QoroGame::RoomResultData& result = *_context->RoomResultData;
    result.AddStarScore(streak.AddScore());
    if (streak.AddCoins > 0) result.GameWon += streak.AddCoins;
    return MakeRecord<QoroRewardStreakBonus>(colorType, streak.IsSameColor(), streak.AddScore(),
                                             streak.AddCoins, std::move(cards),
                                             streaks.CurrentData->GetLuaStreakData());
}

ResponsePtr StreakSystem::UndoEliminateOneCard() {
    QoroGame::RoomStreakData& streaks = *_context->RoomStreakData;
    std::optional<std::vector<int>> taken;
    // CurrentNum is read after the undo, and the record carries one more: a streak now at 2 is
    // reported as 3.
    if (streaks.Undo(taken) != StreakOperation::NewStreak)
        return MakeRecord<QoroUpdateStreakData>(streaks.CurrentData->CurrentNum + 1, 0);
    // Undoing a finished streak makes it current again, so its AddScore gives the amount to take
    // back.
    int score = streaks.CurrentData->AddScore();
    _context->RoomResultData->ReduceStarScore(score);
    // The reward's coins stay paid.
    return MakeRecord<QoroUndoRewardStreakData>(score, std::move(taken),
                                                streaks.CurrentData->GetLuaStreakData());
}

void StreakSystem::OnEliminateCard(Request& request) {
    if (request.IsSuccess()) {
        // Reads the clicked card from the main record, so the link that takes the card must have
        // set it before this one runs.
        auto main = request.MainOpAs<QoroEliminateCardRes>();
        main->AddChildOp(EliminateOneCard(main->Uid));
    }
    Next(request);
}

void StreakSystem::OnActiveWindmillCard(Request& request) {
    if (request.IsSuccess()) {
        auto main = request.MainOpAs<QoroActiveWindmillCardRes>();
        // Set even when no card was taken, so a successful windmill carries a list, if only an
        // empty one.
        main->StreakResList.emplace();
        if (main->EliminateList)
            for (int uid : *main->EliminateList)
                if (ResponsePtr step = EliminateOneCard(uid)) main->StreakResList->push_back(std::move(step));
    }
    Next(request);
}

void StreakSystem::OnSupplyCard(Request& request) {
    Next(request);
    if (!request.IsSuccess()) return;
    _context->RoomStreakData->BreakStreakData();
    request.MainOp()->AddChildOp(MakeRecord<QoroBreakStreakData>());
}

void StreakSystem::OnUndoEliminateCard(Request& undoRequest) {
    // The links behind are undone first, the reverse of the click, where this link acted before
    // them.
    NextUndo(undoRequest);
    const Request& old = *undoRequest.OldRequest;
    if (!old.IsSuccess() || !Counts(old.MainOpAs<QoroEliminateCardRes>()->Uid)) return;
    undoRequest.MainOp()->AddChildOp(UndoEliminateOneCard());
}

void StreakSystem::OnUndoActiveWindmillCard(Request& undoRequest) {
    NextUndo(undoRequest);
    const Request& old = *undoRequest.OldRequest;
    if (!old.IsSuccess()) return;
    auto oldRes = old.MainOpAs<QoroActiveWindmillCardRes>();
    auto res = undoRequest.MainOp()->FirstChild<QoroUndoActiveWindmillCardRes>();
    if (!res) throw std::logic_error("the draw pile's undo record of the windmill is missing");
    res->UndoStreakResList.emplace();
    // The uids only decide how many steps to undo. With three taken cards, one of them not a
    // number card, the newest step is undone twice; the order of the list makes no difference.
    if (oldRes->EliminateList)
        for (int uid : *oldRes->EliminateList)
            if (Counts(uid)) res->UndoStreakResList->push_back(UndoEliminateOneCard());
}

// A draw broke the streak after Next, so its undo restores the streak before NextUndo. The break
// counts as one step; the card list that Undo can hand back is not needed here.
void StreakSystem::OnUndoSupplyCard(Request& undoRequest) {
    if (undoRequest.OldRequest->IsSuccess()) {
        std::optional<std::vector<int>> unused;
        QoroGame::RoomStreakData& streaks = *_context->RoomStreakData;
        streaks.Undo(unused);
        undoRequest.MainOp()->AddChildOp(
            MakeRecord<QoroUndoBreakStreakData>(streaks.CurrentData->GetLuaStreakData()));
    }
    NextUndo(undoRequest);
}

}  // namespace QoroGame
