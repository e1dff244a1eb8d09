#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/level/CardData.h"
#include "game/level/FlowerpotData.h"
#include "game/level/GuideData.h"
#include "game/level/PoolData.h"
#include "game/level/SuperSkillCardData.h"
#include "game/level/TableLockData.h"
#include "game/level/VectorInt.h"
#include "platform/engine/Math.h"

namespace QoroGame {

// One level: its table, pools, costs, seeds and guide switches. Travels as
// JSON; positions and rotations are stored as integers x10, the star-score
// scale x100, truncated toward zero in single precision when writing.
class LevelData {
public:
    int bottomNum = 0;
    std::vector<CardData> cardArr;
    std::vector<SuperSkillCardData> SuperSkillCardArr;
    platform::Vector2 starScoreScale{0.5f, 0.7f};  // "_sSScale", stored x100
    Vector3Int buyCardsCost, undoCost, buyGoldenCost;
    Vector2Int eliminateReward, remainCardsReward;
    std::vector<int> Seeds;      // "ss"
    std::vector<int> SeedStage;  // "st": where each difficulty stage starts in Seeds
    std::vector<int> streakGroup{0, 0, 0};
    std::vector<TableLockData> lockList;
    NumberGroupPoolData RandomGroupPool;
    std::vector<CardPoolData> CardPoolList;
    std::vector<ChangePoolData> ChangePoolList;
    std::vector<BombPoolData> BombPoolList;
    std::vector<std::shared_ptr<QoroGame::FlowerpotData>> FlowerpotList;
    bool hg = false;  // the level has a guide record
    GuideDataPtr GuideData;

    static constexpr int DefaultBottomExchangeRate = 0;
    static constexpr int BottomExchangeRateIncrement = 0;
    static constexpr int MaxBottomExchangeRate = 0;
    static constexpr int TableExchangeRate = 0;

    // The first flowerpot goal, or none.
    std::shared_ptr<QoroGame::FlowerpotData> FlowerpotData() const {
        return FlowerpotList.empty() ? nullptr : FlowerpotList.front();
    }

    // Null when the text holds no JSON object; malformed text or a value of
    // the wrong kind throws std::runtime_error.
    static std::unique_ptr<LevelData> FromJson(std::string_view jsonStr);
    static std::unique_ptr<LevelData> FromJsonFile(const std::string& filePath);
    // Every key, in the order the level editor writes them.
    std::string ToJson() const;

    // What a level is checked for: a game needs cards to clear, while the
    // level editor opens levels before they hold any.
    enum class Purpose { Play, Edit };

    // Content is untrusted: the first inconsistency found, or empty when the
    // record is safe to deal (ids, references, acyclic covering, ranges) and,
    // for play, holds table cards.
    std::string Validate(Purpose purpose = Purpose::Play) const;
};

// The 1-based line and column of a byte offset into a text, for parse errors.
std::pair<size_t, size_t> TextPosition(std::string_view text, size_t offset);

}  // namespace QoroGame
