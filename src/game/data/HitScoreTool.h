#pragma once
#include "game/level/VectorInt.h"

namespace QoroGame {

// Scores taken cards by the length of the current run and counts finished
// runs by length. The constants come from the scripts.
class HitScoreTool {
public:
    static inline int BaseScore = 100;
    static inline int BaseAddScore = 30;
    static inline int Stage = 5;
    static inline int StageAddScore = 0;
    static inline int BestHitRecord = 7;
    static inline int CommonHitRecord = 6;
    static inline int BaseHitRecord = 5;

    // Reads the seven constants from the bound game interface.
    static void Init();
    static void ResetForTests();

    Vector3Int HitReocrds;  // finished best, common and base runs
    int HitCount = 0;       // length of the current run

    static int GetAddScore(int hitCount);
    int ClickOne();
    int UndoClick();
    void BreakHit();
    void RevertHit(int hitCount);

private:
    // Which of x, y, z a run of this length counts in; null when none.
    int* Ladder(int hitCount);
};

}  // namespace QoroGame
