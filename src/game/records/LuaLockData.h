#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

namespace QoroGame {

// A flat copy of one lock.
struct LuaLockData {
    int Uid = 0;
    platform::Vector2 Pos;
    platform::Vector2 LockRange;
    std::vector<int> ConditionArr;  // every configured pattern, met or not
    std::vector<int> Parents;       // enclosing locks still closed
    std::vector<int> Children;
};

using LuaLockDataPtr = std::shared_ptr<LuaLockData>;

}  // namespace QoroGame
