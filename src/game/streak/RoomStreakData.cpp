/*
 * Runs the room's streaks one after another and logs each event so that Undo can take them back in
 * reverse. A taken card feeds CurrentData, and when that completes the streak, MoveNext switches
 * to the next one. Each event pushes one operation; a break also pushes a progress snapshot, so
 * the two stacks have to be pushed and popped together.
 */
#include "game/streak/RoomStreakData.h"

#include <stdexcept>

#include "framework/EzDebug.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

int RoomStreakData::RandomBonusType(Pcg::IRandom& random) {
    int r = random.Next(0, 100);
    // The weights are running upper bounds, not separate shares: 39 gives type 0, 40 gives type 1
    // and 70 gives type 2.
    for (size_t i = 0; i < StreakBonusTypeWeight.size(); ++i)
        if (r < StreakBonusTypeWeight[i]) return static_cast<int>(i);
    return static_cast<int>(StreakBonusType::Coin);
}

RoomStreakData::RoomStreakData(BattleRoom& room) : _room(&room) {
    StreakTypeList.reserve(20);
    _streakDataList.reserve(5);
    _caheSDProgress.reserve(30);
    _cacheOperation.reserve(50);
    // The level's own types come first; StreakRandom is used only for the entries up to 21 that
    // the level leaves open.
    StreakTypeList = room.LevelData->streakGroup;
    while (StreakTypeList.size() < 3) StreakTypeList.push_back(RandomBonusType(*room.StreakRandom));
    while (StreakTypeList.size() < 21) StreakTypeList.push_back(RandomBonusType(*room.StreakRandom));
    MoveNext();
}

void RoomStreakData::MoveNext() {
    // After an undo the later streak still exists, so it is taken up again with the same reward
    // types instead of being made anew.
    if (static_cast<size_t>(_streakIndex) + 1 < _streakDataList.size()) {
        CurrentData = _streakDataList[static_cast<size_t>(++_streakIndex)].get();
    } else {
        _streakIndex = static_cast<int>(_streakDataList.size());
        auto k = static_cast<size_t>(_streakIndex);
        // The types repeat after 20 streaks: streak 19 uses entry 19 and announces entry 0 as the
        // next.
        _streakDataList.push_back(std::make_unique<StreakData>(*_room, _streakIndex, StreakTypeList[k % 20],
                                                               StreakTypeList[(k + 1) % 20]));
        CurrentData = _streakDataList.back().get();
    }
    EzDebug::Log("move next index {0} streakData curBonusType {1} nextBonusType {2}", _streakIndex,
                 CurrentData->BonusType, CurrentData->NextBonusType);
}

bool RoomStreakData::OnCardEliminate(int colorType) {
    if (!CurrentData->IncreaseProgress(colorType)) {
        _cacheOperation.push_back(StreakOperation::IncreaseProgress);
        return false;
    }
    _cacheOperation.push_back(StreakOperation::NewStreak);
    MoveNext();
    return true;
}

void RoomStreakData::BreakStreakData() {
    _cacheOperation.push_back(StreakOperation::BreakStreak);
    // Saved before the count is cleared, as Undo restores the run from this snapshot.
    _caheSDProgress.push_back(CurrentData->GetProgress());
    CurrentData->CurrentNum = 0;
    CurrentData->AddCoins = 0;
    CurrentData->BonusCardUids.reset();
}

StreakOperation RoomStreakData::Undo(std::optional<std::vector<int>>& lsbData) {
    if (_cacheOperation.empty()) throw std::logic_error("no streak event to undo");
    StreakOperation op = _cacheOperation.back();
    _cacheOperation.pop_back();
    lsbData.reset();
    switch (op) {
        case StreakOperation::IncreaseProgress:
            CurrentData->UndoProgress();
            break;
        case StreakOperation::NewStreak:
            // The completed streak is the one before the current one, so the index steps back
            // first.
            CurrentData = _streakDataList.at(static_cast<size_t>(--_streakIndex)).get();
            // Copied before UndoProgress, which clears the list.
            lsbData = CurrentData->BonusCardUids;
            CurrentData->UndoProgress();
            break;
        case StreakOperation::BreakStreak:
            CurrentData->RecoveryProgress(_caheSDProgress.back());
            _caheSDProgress.pop_back();
            break;
    }
    return op;
}

}  // namespace QoroGame
