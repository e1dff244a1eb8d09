#pragma once
#include <memory>
#include <vector>

#include "game/level/VectorInt.h"

namespace QoroGame {

// The switches of a guide level; the scripts read all of it.
struct GuideData {
    bool CloseUndo = false;
    bool CloseBuyBottomCard = false;
    bool CloseEndGame = false;
    bool CloseBuyGoldCard = false;
    bool CloseStreak = false;
    bool CloseShowMenu = false;
    bool TableRemain = false;
    bool ForceUndo = false;
    Vector3Int StarScore;
    std::vector<int> BottomList;  // a fixed draw pile as pattern codes
};

using GuideDataPtr = std::shared_ptr<GuideData>;

}  // namespace QoroGame
