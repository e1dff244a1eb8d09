#include "game/data/HitScoreTool.h"

#include "game/room/IGameApi.h"

namespace QoroGame {

void HitScoreTool::Init() {
    IGameApi* api = IGameApi::Bound();
    if (!api) return;
    BaseScore = api->GetConstInt(6);
    BaseAddScore = api->GetConstInt(7);
    Stage = api->GetConstInt(8);
    StageAddScore = api->GetConstInt(9);
    BestHitRecord = api->GetConstInt(28);
    CommonHitRecord = api->GetConstInt(29);
    BaseHitRecord = api->GetConstInt(30);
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
    --HitCount;
    return BaseScore + GetAddScore(HitCount);
}

int* HitScoreTool::Ladder(int h) {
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
