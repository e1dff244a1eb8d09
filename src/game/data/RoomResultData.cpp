/*
 * Keeps the running score and derives the star thresholds from a simulated play of the level. The
 * simulation uses the same scoring tool as real play, on a local copy, so the room's own run and
 * score stay untouched. It needs the level data and, unless a guide supplies the thresholds, the
 * room's streak list.
 */
#include "game/data/RoomResultData.h"

#include <cmath>
#include <stdexcept>

#include "framework/EzDebug.h"
#include "game/room/BattleRoom.h"
#include "game/streak/StreakData.h"

namespace QoroGame {

int RoomResultData::AddStarScore(int addScore) {
    _score += addScore;
    EzDebug::Log("add Score {0} curscore {1}", addScore, _score);
    return _score;
}

int RoomResultData::ReduceStarScore(int reduceScore) {
    _score = std::max(0, _score - reduceScore);
    return _score;
}

void RoomResultData::CalcStarScore(const BattleRoom& room) {
    const LevelData& level = *room.LevelData;
    if (level.GuideData && level.GuideData->CloseStreak) {
        StarScore = level.GuideData->StarScore;
        return;
    }
    if (!room.RoomStreakData) throw std::logic_error("star thresholds need the room's streaks");
    const auto& types = room.RoomStreakData->StreakTypeList;

    // Rounded up: 41 table cards give 24.6, so 25 simulated hits.
    auto hits = static_cast<int>(std::ceil(0.6f * static_cast<float>(level.cardArr.size())));
    QoroGame::HitScoreTool tool;
    int hitScore = 0, taskScore = 0;
    size_t k = 0;
    // at() throws on an empty streak list, before the modulo by its size further down.
    int target = StreakData::StreakBonusTargetNums.at(static_cast<size_t>(types.at(k)));
    int counter = 0;
    for (int h = 0; h < hits; ++h) {
        hitScore += tool.ClickOne();
        if (++counter < target) continue;
        taskScore += StreakData::GetAddScore(types[k]);
        // A completed streak ends the run, so the next simulated hit is priced from the base score
        // again.
        tool.BreakHit();
        k = (k + 1) % types.size();
        target = StreakData::StreakBonusTargetNums.at(static_cast<size_t>(types[k]));
        counter = 0;
    }
    EzDebug::Log("hit score {0} task score {1}", hitScore, taskScore);
    int s = hitScore + taskScore;
    auto sf = static_cast<float>(s);
    // A simulated total of 1001 gives thresholds 451, 751 and 1001.
    StarScore = {static_cast<int>(std::ceil(0.45f * sf)), static_cast<int>(std::ceil(0.75f * sf)), s};
}

}  // namespace QoroGame
