#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "game/pcg/Random.h"
#include "game/streak/StreakData.h"

namespace QoroGame {

class BaseCard;

enum class StreakOperation : int { IncreaseProgress = 0, NewStreak = 1, BreakStreak = 2 };

// The room's sequence of streaks with an undo history.
class RoomStreakData {
public:
    static constexpr std::array<int, 3> StreakBonusTypeWeight{40, 70, 100};
    static int RandomBonusType(Pcg::IRandom& random);

    std::vector<int> StreakTypeList;  // reward type of every streak, in order
    StreakData* CurrentData = nullptr;
    std::vector<BaseCard*> UnusedCards;  // reward cards taken back, reused first in first out

    explicit RoomStreakData(BattleRoom& room);

    // Feeds one taken card; true when it completed the current streak.
    bool OnCardEliminate(int colorType);
    void BreakStreakData();
    // Undoes the last streak event; lsbData gets the reward cards a completed
    // streak took back.
    StreakOperation Undo(std::optional<std::vector<int>>& lsbData);
    void AddCard(BaseCard* card) { UnusedCards.push_back(card); }

private:
    void MoveNext();

    BattleRoom* _room;
    int _streakIndex = 0;
    std::vector<std::unique_ptr<StreakData>> _streakDataList;  // kept after undo, reused going forward
    std::vector<StreakDataProgress> _caheSDProgress;
    std::vector<StreakOperation> _cacheOperation;
};

}  // namespace QoroGame
