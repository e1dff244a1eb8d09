/*
 * Counts taken cards toward a streak's target and pays out or withdraws its reward.
 * IncreaseProgress fills the next slot of Progress and calls GenStreakBonus at the target;
 * UndoProgress goes the other way through CancelStreakBonus. Reward cards go into the room's draw
 * pile, and BonusCardUids remembers which ones they are, so an undo can find them again. The score
 * table is static and shared by all streaks.
 */
#include "game/streak/StreakData.h"

#include <cmath>
#include <stdexcept>

#include "game/cards/NumberCard.h"
#include "game/cards/SuperCard.h"
#include "game/data/HitScoreTool.h"
#include "game/room/BattleRoom.h"
#include "game/room/IGameApi.h"

namespace QoroGame {

void StreakData::Init() {
    IGameApi* api = IGameApi::Bound();
    if (!api) return;
    HitScoreTool tool;
    int a = 0;
    // The first four clicks are summed in a and the next two kept in b and c, so the three scores
    // cover runs of 4, 5 and 6 clicks, the same lengths as StreakBonusTargetNums.
    for (int i = 0; i < 4; ++i) a += tool.ClickOne();
    int b = tool.ClickOne(), c = tool.ClickOne();
    // A share the scripts leave nil gives no bonus score.
    float k2 = api->GetConstFloat(2).value_or(0), k3 = api->GetConstFloat(3).value_or(0),
          k4 = api->GetConstFloat(4).value_or(0);
    // Shares are rounded up: 0.5 of a sum of 15 gives 8. The order is that of the reward types,
    // which GetAddScore uses as the index.
    _StreakBonusScores = {static_cast<int>(std::ceil(k2 * static_cast<float>(a))),
                          static_cast<int>(std::ceil(k3 * static_cast<float>(a + b))),
                          static_cast<int>(std::ceil(k4 * static_cast<float>(a + b + c)))};
}

int StreakData::GetAddScore(int bonusType) {
    if (_StreakBonusScores.empty()) return 0;
    return _StreakBonusScores.at(static_cast<size_t>(bonusType));
}

StreakData::StreakData(BattleRoom& battleRoom, int /*index*/, int bonusType, int nextBonusType)
    : BonusType(bonusType), NextBonusType(nextBonusType), _room(&battleRoom) {}

bool StreakData::IncreaseProgress(int cardType) {
    // CurrentNum is the next free slot, so the colour is written before the count grows.
    Progress.at(static_cast<size_t>(CurrentNum)) = cardType;
    ++CurrentNum;
    if (CurrentNum < TargetNum()) return false;
    GenStreakBonus();
    return true;
}

void StreakData::UndoProgress() {
    // Tested before the count drops: at 4 of 4 the reward is withdrawn, at 3 of 4 there is none
    // yet.
    if (IsFull()) CancelStreakBonus();
    BonusCardUids.reset();
    --CurrentNum;
}

void StreakData::Clear() {
    CurrentNum = 0;
    AddCoins = 0;
    BonusCardUids.reset();
}

void StreakData::RecoveryProgress(const StreakDataProgress& progress) {
    CurrentNum = progress.CurrentNum;
    Progress = progress.Progress;
}

bool StreakData::IsSameColor() const {
    // Compares the whole target run, not just the first CurrentNum slots, so the answer fits the
    // streak only once it is full, as it is when GenStreakBonus asks.
    int n = TargetNum();
    for (int i = 1; i < n; ++i)
        if (Progress[static_cast<size_t>(i)] != Progress[0]) return false;
    return true;
}

CardArray StreakData::GetBonusCards() const {
    if (!BonusCardUids || BonusCardUids->empty()) return std::nullopt;
    std::vector<LuaCardDataPtr> cards;
    for (int uid : *BonusCardUids) cards.push_back(_room->AllCardsDic.at(uid)->GetLuaCardData());
    return cards;
}

LuaStreakBonusDataPtr StreakData::GetLuaStreakData() const {
    auto data = std::make_shared<LuaStreakBonusData>();
    data->Id = Index;
    data->BonusType = BonusType;
    data->NextBonusType = NextBonusType;
    data->TargetNum = TargetNum();
    data->CurrentNum = CurrentNum;
    // Later slots can still hold colours of a broken or undone run, so only the counted ones are
    // copied. With none counted, the record's Progress is left unset.
    if (CurrentNum > 0) data->Progress.emplace(Progress.begin(), Progress.begin() + CurrentNum);
    return data;
}

void StreakData::GenStreakBonus() {
    bool twice = IsSameColor();
    switch (static_cast<StreakBonusType>(BonusType)) {
        case StreakBonusType::Coin:
            AddCoins = twice ? 200 : 100;
            return;
        case StreakBonusType::BottomCard:
        case StreakBonusType::SuperCard:
            break;
        default:
            throw std::logic_error("unknown streak reward type " + std::to_string(BonusType));
    }
    BonusCardUids.emplace();
    auto& unused = _room->RoomStreakData->UnusedCards;
    for (int i = 0, n = twice ? 2 : 1; i < n; ++i) {
        BaseCard* card;
        // Bottom cards withdrawn by an undo are used before new ones are made, the oldest first.
        // They are already registered, so they keep their uids and do not go through RegisterCard
        // again.
        if (BonusType == static_cast<int>(StreakBonusType::BottomCard) && !unused.empty()) {
            card = unused.front();
            unused.erase(unused.begin());
        } else if (BonusType == static_cast<int>(StreakBonusType::BottomCard)) {
            card = _room->RegisterCard(
                std::make_unique<NumberCard>(_room->CardGroup->GetCard(), PileData::CreateBottomPileData(0)));
        } else {
            card = _room->RegisterCard(std::make_unique<SuperCard>(PileData::CreateBottomPileData(0)));
        }
        _room->RoomBottomData->AddRandomInsertBottomCard(card);
        BonusCardUids->push_back(card->Uid());
    }
}

void StreakData::CancelStreakBonus() {
    if (BonusType != static_cast<int>(StreakBonusType::BottomCard) &&
        BonusType != static_cast<int>(StreakBonusType::SuperCard))
        return;
    if (BonusCardUids)
        for (int uid : *BonusCardUids) {
            BaseCard* card = _room->AllCardsDic.at(uid).get();
            _room->RoomBottomData->RemoveBottom(card);
            // Super cards are not put aside for reuse; a later super card reward registers a new
            // one.
            if (!card->IsSuperCard()) _room->RoomStreakData->AddCard(card);
        }
    BonusCardUids.reset();
}

}  // namespace QoroGame
