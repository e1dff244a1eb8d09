/*
 * Prices each taken card from the length of the run before it and tallies finished runs in three
 * length classes. ClickOne and UndoClick mirror each other, as do BreakHit and RevertHit, so undo
 * has to call them in reverse order of play. The constants are shared by all instances, and
 * changing them between a click and its undo would make the two scores differ.
 */
#include "game/data/HitScoreTool.h"

#include "game/room/IGameApi.h"

namespace QoroGame {

void HitScoreTool::Init() {
    IGameApi* api = IGameApi::Bound();
    if (!api) return;
    // A constant the scripts leave nil keeps its default.
    BaseScore = api->GetConstInt(6).value_or(BaseScore);
    BaseAddScore = api->GetConstInt(7).value_or(BaseAddScore);
    Stage = api->GetConstInt(8).value_or(Stage);
    StageAddScore = api->GetConstInt(9).value_or(StageAddScore);
    BestHitRecord = api->GetConstInt(28).value_or(BestHitRecord);
    CommonHitRecord = api->GetConstInt(29).value_or(CommonHitRecord);
    BaseHitRecord = api->GetConstInt(30).value_or(BaseHitRecord);
}

void HitScoreTool::ResetForTests() {
    BaseScore = 100;
    BaseAddScore = 30;
    Stage = 5;
    StageAddScore = 0;
    BestHitRecord = 7;
    CommonHitRecord = 6;
    BaseHitRecord = 5;
}

// Full stages are summed first, then the remainder at the next rate. With Stage 5, BaseAddScore 30
// and StageAddScore 10, n = 7 gives 5 * 30 + 2 * 40 = 230.
int HitScoreTool::GetAddScore(int n) {
    if (n <= 0) return 0;
    int stage = Stage < 1 ? 1 : Stage;  // a stage below one card has no meaning
    int q = n / stage, r = n % stage;
    int sum = 0;
    for (int i = 0; i < q; ++i) sum += stage * (BaseAddScore + i * StageAddScore);
    return sum + r * (BaseAddScore + q * StageAddScore);
}

int HitScoreTool::ClickOne() {
    int score = BaseScore + GetAddScore(HitCount);
    ++HitCount;
    return score;
}

int HitScoreTool::UndoClick() {
    // Lowering the count first reproduces the score ClickOne returned for this card.
    --HitCount;
    return BaseScore + GetAddScore(HitCount);
}

int* HitScoreTool::Ladder(int h) {
    // Longest class first, so a run is counted once, in the highest class it reaches.
    if (h >= BestHitRecord) return &HitReocrds.x;
    if (h >= CommonHitRecord) return &HitReocrds.y;
    if (h >= BaseHitRecord) return &HitReocrds.z;
    return nullptr;
}

void HitScoreTool::BreakHit() {
    if (int* slot = Ladder(HitCount)) ++*slot;
    HitCount = 0;
}

void HitScoreTool::RevertHit(int hitCount) {
    HitCount = hitCount;
    if (int* slot = Ladder(hitCount)) --*slot;
}

}  // namespace QoroGame
