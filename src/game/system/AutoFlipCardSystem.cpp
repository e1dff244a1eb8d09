/*
 * Turns over table cards when the cards covering them leave, and turns them back on undo. The
 * click and windmill handlers look up the table record of each card that left in DisposedTableDic
 * and pass it to TryFlipCards, which recurses through freed bonus and super cards. The results
 * form a tree in which each flip hangs below the record of what freed it. TryUndoFlipCards follows
 * that same tree, so a change to where flips are recorded has to be made on both sides.
 */
#include "game/system/AutoFlipCardSystem.h"

#include "game/cards/BonusCard.h"
#include "game/cards/NumberCard.h"
#include "game/cards/SuperCard.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

AutoFlipCardSystem::AutoFlipCardSystem(BattleRoom& room) : BaseSystem(room) {
    On(RequestType::ClickCard, &AutoFlipCardSystem::AutoFlipCard);
    On(RequestType::ActiveWindmill, &AutoFlipCardSystem::OnActiveWindmillCard);
    OnUndo(RequestType::ClickCard, &AutoFlipCardSystem::UndoAutoFlipCard);
    OnUndo(RequestType::ActiveWindmill, &AutoFlipCardSystem::OnUndoActiveWindmillCard);
}

void AutoFlipCardSystem::AutoFlipCard(Request& request) {
    if (request.IsSuccess()) {
        int uid = request.MainOpAs<QoroEliminateCardRes>()->Uid;
        // The card must be off the table by now, because the lookup throws when it has no disposed
        // record. Flipping comes before Next, so the links behind work on the uncovered table.
        TryFlipCards(*_context, request.MainOp(), _context->RoomTableData->DisposedTableDic.at(uid));
    }
    Next(request);
}

void AutoFlipCardSystem::OnActiveWindmillCard(Request& request) {
    if (request.IsSuccess()) {
        auto main = request.MainOpAs<QoroActiveWindmillCardRes>();
        // The flips of every card in the list hang directly below the one main record, where the
        // undo looks for them.
        if (main->EliminateList)
            for (int uid : *main->EliminateList)
                TryFlipCards(*_context, request.MainOp(), _context->RoomTableData->DisposedTableDic.at(uid));
    }
    Next(request);
}

void AutoFlipCardSystem::UndoAutoFlipCard(Request& undoRequest) {
    // The links behind are undone first, the reverse of AutoFlipCard, which flips before it calls
    // them.
    NextUndo(undoRequest);
    const Request& old = *undoRequest.OldRequest;
    if (!old.IsSuccess()) return;
    int uid = old.MainOpAs<QoroEliminateCardRes>()->Uid;
    TryUndoFlipCards(*_context, undoRequest.MainOp(), old.MainOp(),
                     _context->RoomTableData->DisposedTableDic.at(uid));
}

void AutoFlipCardSystem::OnUndoActiveWindmillCard(Request& undoRequest) {
    NextUndo(undoRequest);
    const Request& old = *undoRequest.OldRequest;
    if (!old.IsSuccess()) return;
    auto oldRes = old.MainOpAs<QoroActiveWindmillCardRes>();
    if (oldRes->EliminateList)
        for (int uid : *oldRes->EliminateList)
            TryUndoFlipCards(*_context, undoRequest.MainOp(), old.MainOp(),
                             _context->RoomTableData->DisposedTableDic.at(uid));
}

void AutoFlipCardSystem::TryFlipCards(BattleRoom& room, const ResponsePtr& parent, const PileDataPtr& pile) {
    const auto& table = room.RoomTableData->TableList;
    for (int index : pile->ChildList) {
        BaseCard* card = table.at(static_cast<size_t>(index));
        // The link is removed even if the card then does not turn: a card under two others loses
        // one parent with each of them.
        card->PileData()->DisposeParent(pile->PileIndex);
        if (!card->TryFlip(true)) continue;
        if (auto* bonus = card->As<BonusCard>()) {
            // Kept before the flip, because FlipBonusCard gives the card another pile record, and
            // the ChildList of this one is needed to free the cards below.
            PileDataPtr below = card->PileData();
            ResponsePtr res = FlipBonusCard(room, *bonus);
            parent->AddChildOp(res);
            TryFlipCards(room, res, below);
        } else if (card->As<SuperCard>()) {
            PileDataPtr below = card->PileData();
            // The parent is passed while it does not yet hold this flip, so the index counted in
            // FlipSuperCard leaves the card itself out.
            ResponsePtr res = FlipSuperCard(room, *card, parent);
            parent->AddChildOp(res);
            TryFlipCards(room, res, below);
        } else {
            parent->AddChildOp(MakeRecord<QoroFlipCardRes>(card->Uid(), card->IsPositive()));
        }
    }
}

std::shared_ptr<QoroCardResponse> AutoFlipCardSystem::FlipBonusCard(BattleRoom& room, BonusCard& card) {
    // Made once: flipped again after an undo, the card releases the same cards.
    if (card.BonusCards.empty())
        for (const LuaCardInfo& face : card.BonusCardInfos)
            card.BonusCards.push_back(
                room.RegisterCard(std::make_unique<NumberCard>(face, PileData::CreateBottomPileData(0))));
    std::vector<LuaCardDataPtr> added;
    added.reserve(card.BonusCards.size());
    for (BaseCard* bonus : card.BonusCards) {
        room.RoomBottomData->AddBottomCard(bonus);
        added.push_back(bonus->GetLuaCardData());
    }
    // The card is taken off the table while it still has its table record; the next step replaces
    // that record.
    ResponsePtr move = room.RoomTableData->RemoveTableCard(&card);
    card.ChangePileData(PileData::CareteOutScreenPileData());
    auto res = MakeRecord<QoroFlipBonusCardRes>(card.Uid(), std::move(added));
    res->AddChildOp(std::move(move));
    return res;
}

std::shared_ptr<QoroFlipSuperCardRes> AutoFlipCardSystem::FlipSuperCard(BattleRoom& room, BaseCard& card,
                                                                        const ResponsePtr& parent) {
    ResponsePtr move = room.RoomTableData->RemoveTableCard(&card);
    auto res = MakeRecord<QoroFlipSuperCardRes>(card.Uid());
    // A foundation card made super by a purchase is not of the super card class.
    if (BaseCard* top = room.CurrentCard(); top && top->As<SuperCard>()) {
        // The foundation already shows a super card, so this one goes to the super pile and the
        // current card stays.
        card.ChangePileData(PileData::CareteSuperCardPileData());
        res->TargetPileType = static_cast<int>(CardPileType::Super);
        // Counts the super card flips already directly below the same parent, including one that
        // went to the foundation: if the first took the foundation, the second gets index 1.
        int earlier = 0;
        if (parent->ChildOpList)
            for (const ResponsePtr& op : *parent->ChildOpList)
                earlier += op->Kind() == RecordKind::FlipSuperCard;
        res->Index = earlier;
    } else {
        // The pile type and index are read after this call, so they come from the pile record the
        // card has as the current card.
        room.set_CurrentCard(&card);
        res->TargetPileType = static_cast<int>(card.PileData()->PileType);
        res->Index = card.PileData()->PileIndex;
    }
    res->AddChildOp(std::move(move));
    return res;
}

void AutoFlipCardSystem::TryUndoFlipCards(BattleRoom& room, const ResponsePtr& undoRecord,
                                          const ResponsePtr& oldRecord, const PileDataPtr& pile) {
    RoomTableData& table = *room.RoomTableData;
    for (int index : pile->ChildList) {
        BaseCard* card = table.TableList.at(static_cast<size_t>(index));
        auto* bonus = card->As<BonusCard>();
        if (bonus || card->As<SuperCard>()) {
            // A card that left the table has another pile record by now, and its table links are
            // in DisposedTableDic. The choice is made before the undo below moves the card back.
            PileDataPtr own = card->PileData()->PileType == CardPileType::Table
                                  ? card->PileData()
                                  : table.DisposedTableDic.at(card->Uid());
            const ResponsePtr* flip = nullptr;
            ResponsePtr res;
            if (bonus) {
                // A flip is undone only if the old record lists it directly. Without one, res
                // stays null and the card just gets its parent link back.
                if ((flip = FindFlipOp<QoroFlipBonusCardRes>(oldRecord->ChildOpList, card->Uid())))
                    res = UndoFlipBonusCard(room, *bonus);
            } else if ((flip = FindFlipOp<QoroFlipSuperCardRes>(oldRecord->ChildOpList, card->Uid()))) {
                res = UndoFlipSuperCard(room, *card);
            }
            if (res) {
                undoRecord->AddChildOp(res);
                // Goes on with the children of the old flip itself, since TryFlipCards recorded
                // the cards below this one there and not in oldRecord.
                TryUndoFlipCards(room, res, *flip, own);
            }
            own->AddParent(pile->PileIndex);
            continue;
        }
        card->PileData()->AddParent(pile->PileIndex);
        // For a card under two others, the flip is listed only with the move that turned it;
        // undoing the other move restores the link and leaves the face alone.
        if (FindFlipOp<QoroFlipCardRes>(oldRecord->ChildOpList, card->Uid()) && card->TryFlip(false))
            undoRecord->AddChildOp(MakeRecord<QoroFlipCardRes>(card->Uid(), card->IsPositive()));
    }
}

ResponsePtr AutoFlipCardSystem::UndoFlipBonusCard(BattleRoom& room, BonusCard& card) {
    std::vector<int> uids;
    uids.reserve(card.BonusCards.size());
    // The cards leave the draw pile but stay in card.BonusCards, from where FlipBonusCard can add
    // the same ones again.
    for (BaseCard* bonus : card.BonusCards) {
        room.RoomBottomData->RemoveBottom(bonus);
        uids.push_back(bonus->Uid());
    }
    ResponsePtr move = room.RoomTableData->ReturnTableCard(&card);
    auto res = MakeRecord<QoroUndoFlipBonusCardRes>(card.Uid(), std::move(uids));
    res->AddChildOp(std::move(move));
    return res;
}

ResponsePtr AutoFlipCardSystem::UndoFlipSuperCard(BattleRoom& room, BaseCard& card) {
    // Tested while the card still has the pile record from its flip. A card that went to the super
    // pile was not made the current card, so nothing is popped for it.
    if (card.PileData()->PileType == CardPileType::Core) room.PopCurrentCard(card.Uid());
    ResponsePtr move = room.RoomTableData->ReturnTableCard(&card);
    // The index is read after the return to the table, not from the pile the card came from.
    auto res = MakeRecord<QoroUndoFlipSuperCardRes>(card.Uid(), card.PileData()->PileIndex);
    res->AddChildOp(std::move(move));
    return res;
}

bool AutoFlipCardSystem::IsOutTableOp(const ResponsePtr& op, int& uid) {
    // Stays 0 when the record is of none of the three classes and the result is false.
    uid = 0;
    if (auto* e = RecordCast<QoroEliminateCardRes>(op.get()))
        uid = e->Uid;
    else if (auto* b = RecordCast<QoroFlipBonusCardRes>(op.get()))
        uid = b->Uid;
    else if (auto* s = RecordCast<QoroFlipSuperCardRes>(op.get()))
        uid = s->Uid;
    else
        return false;
    return true;
}

}  // namespace QoroGame
