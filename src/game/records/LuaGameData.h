#pragma once
#include <memory>
#include <vector>

#include "game/level/FlowerpotData.h"
#include "game/level/VectorInt.h"
#include "game/records/LuaStreakBonusData.h"

namespace QoroGame {

// Coin cost of the first, the second and every later use.
struct LuaConsumeData {
    int First = 0, Second = 0, Final = 0;
    constexpr LuaConsumeData() = default;
    constexpr explicit LuaConsumeData(Vector3Int v) : First(v.x), Second(v.y), Final(v.z) {}
};

// The game as it starts.
struct LuaGameData {
    int Seed = 0;
    LuaConsumeData BuyFiveCardConsume, UndoConsume, BuySuperCardConsume;
    Vector3Int StarScore;
    LuaStreakBonusDataPtr StreakBonusData;  // absent when the guide closes streaks
    std::vector<int> CardTypes;
    std::shared_ptr<QoroGame::FlowerpotData> FlowerpotData;
};

using LuaGameDataPtr = std::shared_ptr<LuaGameData>;

}  // namespace QoroGame
