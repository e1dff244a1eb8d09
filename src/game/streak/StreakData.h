#pragma once
#include <array>
#include <optional>
#include <vector>

#include "game/records/LuaCardData.h"
#include "game/records/LuaStreakBonusData.h"

namespace QoroGame {

class BattleRoom;

enum class StreakBonusType : int { Coin = 0, BottomCard = 1, SuperCard = 2 };

// A snapshot of one streak, kept when a draw breaks it.
struct StreakDataProgress {
    int CurrentNum = 0;
    std::array<int, 6> Progress{};
};

// One streak: a reward type and a target run of taken cards.
class StreakData {
public:
    static constexpr std::array<int, 3> StreakBonusTargetNums{4, 5, 6};
    // Reads the reward fractions from the game interface (constants 2, 3, 4).
    static void Init();
    // The reward score of a type; 0 until Init has run.
    static int GetAddScore(int bonusType);
    static void ResetForTests() { _StreakBonusScores.clear(); }

    int Index = 0;
    int BonusType;
    int NextBonusType;
    int CurrentNum = 0;
    std::array<int, 6> Progress{};  // colour class of each taken card
    int AddCoins = 0;
    std::optional<std::vector<int>> BonusCardUids;

    StreakData(BattleRoom& battleRoom, int index, int bonusType, int nextBonusType);

    int TargetNum() const { return StreakBonusTargetNums.at(static_cast<size_t>(BonusType)); }
    int AddScore() const { return GetAddScore(BonusType); }
    bool IsFull() const { return CurrentNum >= TargetNum(); }

    // Records one taken card; pays the reward when the target is reached.
    bool IncreaseProgress(int cardType);
    void UndoProgress();
    void Clear();
    StreakDataProgress GetProgress() const { return {CurrentNum, Progress}; }
    void RecoveryProgress(const StreakDataProgress& progress);
    bool IsSameColor() const;
    CardArray GetBonusCards() const;
    LuaStreakBonusDataPtr GetLuaStreakData() const;

private:
    void GenStreakBonus();
    void CancelStreakBonus();

    static inline std::vector<int> _StreakBonusScores;
    BattleRoom* _room;
};

}  // namespace QoroGame
