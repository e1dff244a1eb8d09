#pragma once
#include "game/data/HitScoreTool.h"
#include "game/level/VectorInt.h"

namespace QoroGame {

class BattleRoom;

// The room's score, its star thresholds, its run counter and its coins.
class RoomResultData {
public:
    Vector3Int StarScore{10000, 10000, 10000};  // one, two and three stars
    QoroGame::HitScoreTool HitScoreTool;
    int GameWon = 0;  // coins won so far; never taken back

    int Score() const { return _score; }
    int AddStarScore(int addScore);
    int ReduceStarScore(int reduceScore);  // never below 0
    // Simulates a perfect run over 60% of the table unless a guide fixes them.
    void CalcStarScore(const BattleRoom& room);

private:
    int _score = 0;
};

}  // namespace QoroGame
