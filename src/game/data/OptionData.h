#pragma once

namespace QoroGame {

class BaseCard;
class StreakData;

// A record of one move's card and streak change; nothing fills or reads it yet.
struct OptionData {
    BaseCard* NewCoreCard = nullptr;
    BaseCard* OldCoreCard = nullptr;
    QoroGame::StreakData* StreakData = nullptr;
    int StreakProcess = 0;
};

}  // namespace QoroGame
