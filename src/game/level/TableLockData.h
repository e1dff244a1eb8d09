#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace QoroGame {

// One lock of a level.
struct TableLockData {
    platform::Vector2 Pos;             // "_p", stored x10
    platform::Vector2 LockRange;       // "_lr", stored x10: two x bounds
    std::vector<int> UnlockCondition;  // "_uc": card pattern codes, in order

    std::string ToString() const;
};

}  // namespace QoroGame
