/*
 * Deals the draw pile, moves its cards to the foundation, and handles windmills and bought cards,
 * with undo for draws and windmills. InitBottom has to come first, because it creates the
 * RoomBottomData the rest works on. A successful draw pushes the hit count and its undo pops it,
 * so the stack follows the draws in order. CheckBottomCardExchange stands apart: it changes the
 * faces of cards still in the pile, so that a playable one may come up soon.
 */
#include "game/system/BottomSystem.h"

#include <algorithm>

#include "framework/EzDebug.h"
#include "game/cards/NumberCard.h"
#include "game/data/GameUtil.h"
#include "game/deck/CardGroup.h"
#include "game/room/BattleRoom.h"
#include "game/skill/AddWindmillCard.h"

namespace QoroGame {

namespace {
bool BothSucceeded(const Request& undoRequest) {
    return undoRequest.IsSuccess() && undoRequest.OldRequest->IsSuccess();
}
}  // namespace

BottomSystem::BottomSystem(BattleRoom& room) : BaseSystem(room) {
    On(RequestType::ShowBottom, &BottomSystem::InitBottom);
    On(RequestType::DealOver, &BottomSystem::SupplyFirstCard);
    On(RequestType::SupplyCard, &BottomSystem::SupplyCard);
    On(RequestType::ActiveWindmill, &BottomSystem::ActiveWindmill);
    On(RequestType::BuyBottomCards, &BottomSystem::BuyBottomCards);
    OnUndo(RequestType::SupplyCard, &BottomSystem::UndoSupplyCard);
    OnUndo(RequestType::ActiveWindmill, &BottomSystem::UndoActiveWindmill);
}

RoomBottomData& BottomSystem::_bottomData() const {
    return *_context->RoomBottomData;
}

BaseCard* BottomSystem::CreateBottomNormalCard(int num, int color) {
    // The room takes ownership of the card; the pile gets only the pointer.
    BaseCard* card = _context->RegisterCard(
        std::make_unique<NumberCard>(LuaCardInfo{num, color}, PileData::CreateBottomPileData(0)));
    _bottomData().AddBottomCard(card);
    return card;
}

void BottomSystem::InitBottom(Request& request) {
    BattleRoom& room = *_context;
    room.RoomBottomData = std::make_unique<QoroGame::RoomBottomData>();
    const LevelData& level = *room.LevelData;
    std::vector<LuaCardInfo> faces;
    // A non-empty guide list decides the whole pile, and bottomNum is then not read.
    if (level.GuideData && !level.GuideData->BottomList.empty()) {
        faces = room.CardGroup->GenBottomCardByCfg(level.GuideData->BottomList);
    } else {
        // A negative bottomNum would become a huge size when cast; this way nothing is reserved
        // and the loop deals no cards.
        faces.reserve(static_cast<size_t>(std::max(level.bottomNum, 0)));
        for (int i = 0; i < level.bottomNum; ++i) faces.push_back(room.CardGroup->GetCard());
    }
    std::vector<LuaCardDataPtr> cards;
    cards.reserve(faces.size());
    for (const LuaCardInfo& face : faces)
        cards.push_back(CreateBottomNormalCard(face.num, face.color)->GetLuaCardData());
    LuaCardDataPtr windmill;
    if (room.HasSkill(AddWindmillCard::SkillId)) windmill = AddWindmillCard::OnDealOver(room, request);
    request.set_MainOp(MakeRecord<QoroDealBottomRes>(std::move(cards), std::move(windmill)));
}

// The pile must hold at least one card, as the last one is used right away. SupplyFirstCard checks
// this before it calls.
BaseCard* BottomSystem::SupplyCard() {
    BaseCard* card = _bottomData().GetLast();
    // Marks the face as seen. CheckBottomCardExchange makes no exchange when the last card or the
    // one before it carries this mark.
    card->HasShown = true;
    _context->set_CurrentCard(card);
    _bottomData().RemoveLast();
    return card;
}

void BottomSystem::SupplyFirstCard(Request& request) {
    // A level may deal no draw pile: the game then starts without a foundation card.
    if (request.IsSuccess() && _context->RoomBottomData && !_bottomData().BottomList.empty()) {
        BaseCard* card = SupplyCard();
        // Appended as a further response, and no hit count is pushed: the opening card is not a
        // draw for UndoSupplyCard to take back.
        request.AppendResponse(MakeRecord<QoroSupplyCardRes>(card->Uid(), card->PileData()->PileIndex,
                                                             GameUtil::GetCardInfo(card)));
    }
    Next(request);
}

void BottomSystem::SupplyCard(Request& request) {
    BaseCard* card = SupplyCard();
    // Set before Next, so that other systems handling the draw, such as BombSystem, have a record
    // to add theirs to.
    request.set_MainOp(
        MakeRecord<QoroSupplyCardRes>(card->Uid(), card->PileData()->PileIndex, GameUtil::GetCardInfo(card)));
    Next(request);
    if (!request.IsSuccess()) return;
    HitScoreTool& hits = _context->RoomResultData->HitScoreTool;
    // Saved before BreakHit ends the run, and only for a draw that went through. With 5 hits, 5 is
    // pushed, and the undo passes 5 to RevertHit.
    _hitCountStack.push_back(hits.HitCount);
    hits.BreakHit();
}

void BottomSystem::UndoSupplyCard(Request& undoRequest) {
    if (BothSucceeded(undoRequest)) {
        // An undo that finds no draw of its own recorded, or another card on
        // top of the foundation, is a record that does not fit: refused before
        // the links behind change anything.
        BaseCard* top = _context->CurrentCard();
        auto old = RecordCast<QoroSupplyCardRes>(undoRequest.OldRequest->MainOp().get());
        if (_hitCountStack.empty() || !old || !top || top->Uid() != old->Uid)
            return undoRequest.set_IsSuccess(false);
        _context->RoomResultData->HitScoreTool.RevertHit(_hitCountStack.back());
        _hitCountStack.pop_back();
    }
    NextUndo(undoRequest);
    // Asked a second time because the links behind may have refused the undo; the card then stays
    // on the foundation.
    if (!BothSucceeded(undoRequest)) return;
    auto old = undoRequest.OldRequest->MainOpAs<QoroSupplyCardRes>();
    BaseCard* card = _context->PopCurrentCard(old->Uid);
    _bottomData().AddBottomCard(card);
    // The index is read after the card is back, so it gives the card's place in the draw pile.
    undoRequest.MainOp()->AddChildOp(
        MakeRecord<QoroUndoSupplyCardRes>(card->Uid(), card->PileData()->PileIndex));
}

void BottomSystem::ActiveWindmill(Request& request) {
    BaseCard* top = _bottomData().GetLast();
    // A windmill can be played only while it is the last card of the pile; an empty pile fails the
    // same way.
    if (!top || top->CardType() != CardType::Windmill) return request.set_IsSuccess(false);
    // Read before the removal, because the empty pile record set below replaces the one that holds
    // it.
    int index = top->PileData()->PileIndex;
    _bottomData().RemoveLast();
    top->ChangePileData(PileData::CreateEmptyPileData());
    auto res = MakeRecord<QoroActiveWindmillCardRes>();
    res->Uid = top->Uid();
    res->PileIndex = index;
    // In place before Next because others work on this record: AutoFlipCardSystem reads its
    // EliminateList, which is not filled here.
    request.set_MainOp(std::move(res));
    Next(request);
}

void BottomSystem::UndoActiveWindmill(Request& undoRequest) {
    const Request& old = *undoRequest.OldRequest;
    BaseCard* windmill = nullptr;
    if (old.IsSuccess()) {
        auto oldRes = old.MainOpAs<QoroActiveWindmillCardRes>();
        windmill = _context->AllCardsDic.at(oldRes->Uid).get();
        auto res = MakeRecord<QoroUndoActiveWindmillCardRes>();
        res->Uid = windmill->Uid();
        // Added before NextUndo, so it stands ahead of the child records of the links behind. The
        // windmill itself returns to the pile only after they have succeeded.
        undoRequest.MainOp()->AddChildOp(std::move(res));
    }
    NextUndo(undoRequest);
    if (windmill && BothSucceeded(undoRequest)) _bottomData().AddBottomCard(windmill);
}

void BottomSystem::BuyBottomCards(Request& request) {
    BattleRoom& room = *_context;
    // Before the draw pile is dealt there is nothing to add cards to.
    if (!room.RoomBottomData) return request.set_IsSuccess(false);
    std::vector<NumberCard*> top = room.RoomTableData->GetTopCards();
    // Refused before Next, so the links behind do not act on a purchase that yields no cards.
    if (top.empty()) return request.set_ResultCode(static_cast<int>(QoroResResultCode::NotEnoughTopCards));
    Next(request);
    std::vector<LuaCardInfo> faces = room.CardGroup->GenerateMoreBottomCards(std::move(top));
    std::vector<LuaCardDataPtr> cards;
    cards.reserve(faces.size());
    for (const LuaCardInfo& face : faces)
        cards.push_back(CreateBottomNormalCard(face.num, face.color)->GetLuaCardData());
    request.set_MainOp(MakeRecord<QoroBuyBottomCardsRes>(std::move(cards)));
}

void BottomSystem::CheckBottomCardExchange(BattleRoom& room, const LevelData& levelData, BaseCard* lastCard) {
    if (!lastCard || lastCard->HasShown || lastCard->isMade || lastCard->IsSuperCard()) return;
    QoroGame::RoomBottomData& pile = *room.RoomBottomData;
    std::vector<NumberCard*> top = room.RoomTableData->GetTopCards();
    // The last card can already be played, so no help is needed and the chance falls back to its
    // default.
    if (GameUtil::CheckCardEliminateable(lastCard, top)) {
        pile.BottomExchangeRate = levelData.DefaultBottomExchangeRate;
        return;
    }
    auto& list = pile.BottomList;
    if (list.size() < 2) return;
    // The last card keeps its face; the help goes to the one drawn after it. In a pile of 5 cards
    // that is index 3.
    auto* candidate = list[list.size() - 2]->As<NumberCard>();
    if (!candidate || candidate->HasShown || GameUtil::CheckCardEliminateable(candidate, top)) return;

    // The rate is a percentage: at 30, a roll of 29 goes on to the exchange and a roll of 30
    // misses.
    if (room.BottomChangeRandom->Next(0, 100) >= pile.BottomExchangeRate) {
        // Each miss raises the chance up to the maximum: from 20, with a step of 15 and a maximum
        // of 40, it becomes 35, then 40, and stays there.
        pile.BottomExchangeRate = std::min(pile.BottomExchangeRate + levelData.BottomExchangeRateIncrement,
                                           levelData.MaxBottomExchangeRate);
        return;
    }
    // Leaves out the last card and the candidate: with 5 cards, indexes 0 to 2 are searched.
    for (size_t i = 0; i + 2 < list.size(); ++i) {
        auto* other = list[i]->As<NumberCard>();
        if (!other || !GameUtil::CheckCardEliminateable(other, top)) continue;
        // Only the faces change places. Both cards keep their uid and position, and the pile as a
        // whole holds the same faces as before.
        LuaCardInfo face = other->CardInfo();
        other->set_CardInfo(candidate->CardInfo());
        candidate->set_CardInfo(face);
        EzDebug::Log(">>>从底牌堆找到了：{0}", face.num);
        return;
    }
    // Reached when no deeper card of the pile can be played; the search moves on to the card
    // group. Both variables are set by GetCardByFunc and read only after it returned true.
    int index;
    LuaCardInfo face;
    auto playable = [&top](const LuaCardInfo& f) { return GameUtil::CheckCardNumEliminateable(f.num, top); };
    if (!room.CardGroup->GetCardByFunc(playable, index, face)) return;
    // Read before it is overwritten, because the candidate's old face is handed to the card group
    // in exchange for the one taken from it.
    LuaCardInfo old = candidate->CardInfo();
    candidate->set_CardInfo(face);
    room.CardGroup->ExchangeCard(index, old.num, old.color);
    EzDebug::Log(">>>从卡组堆找到了：{0}", face.ToString());
}

}  // namespace QoroGame
