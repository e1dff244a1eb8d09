#pragma once
#include <memory>
#include <optional>
#include <vector>

namespace QoroGame {

// A flat copy of one streak.
struct LuaStreakBonusData {
    int Id = 0;
    int BonusType = 0;
    int NextBonusType = 0;
    int TargetNum = 0;
    int CurrentNum = 0;
    std::optional<std::vector<int>> Progress;  // colour class per hit; absent without hits
};

using LuaStreakBonusDataPtr = std::shared_ptr<LuaStreakBonusData>;

}  // namespace QoroGame
