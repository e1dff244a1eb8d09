/*
 * Reports streak changes to the scripts: progress, a break, a reward, and the undo of a break or a
 * reward. The records share the LevelStreak operation and differ by the event type that each
 * constructor fixes. They compute nothing: arrays and data pointers are moved in and numbers are
 * stored as given, so the sender must supply finished values.
 */
#pragma once
#include "game/records/LuaStreakBonusData.h"
#include "game/response/GameResponses.h"

namespace QoroGame {

class QoroStreakResponse : public QoroBaseResponse {
protected:
    explicit QoroStreakResponse(GameEventType e)
        : QoroBaseResponse(ToInt(OperationType::LevelStreak), ToInt(e)) {}
};

class QoroUndoBreakStreakData : public QoroStreakResponse {
public:
    LuaStreakBonusDataPtr LuaStreakData;
    // Built without an argument, the record carries a null data pointer.
    explicit QoroUndoBreakStreakData(LuaStreakBonusDataPtr data = nullptr)
        : QoroStreakResponse(GameEventType::UndoBreakStreakData), LuaStreakData(std::move(data)) {}
    const char* ClassName() const override { return "QoroUndoBreakStreakData"; }
};

class QoroUpdateStreakData : public QoroStreakResponse {
public:
    int Index = 0;  // progress slot
    int StreakCardType = 0;
    // Both parameters are ints with defaults, so swapped arguments still compile and put the card
    // type into the slot.
    explicit QoroUpdateStreakData(int index = 0, int streakCardType = 0)
        : QoroStreakResponse(GameEventType::UpdateStreakData), Index(index), StreakCardType(streakCardType) {}
    const char* ClassName() const override { return "QoroUpdateStreakData"; }
};

// Has no fields: the event type is the whole message.
class QoroBreakStreakData : public QoroStreakResponse {
public:
    QoroBreakStreakData() : QoroStreakResponse(GameEventType::BreakStreak) {}
    const char* ClassName() const override { return "QoroBreakStreakData"; }
};

class QoroRewardStreakBonus : public QoroStreakResponse {
public:
    int StreakCardType = 0;
    // Only a flag: the constructor does not apply it to AddScore or AddCoins.
    bool IsDoubleReward = false;
    int AddScore = 0;
    int AddCoins = 0;
    CardArray AddCards;
    LuaStreakBonusDataPtr NextBonus;
    QoroRewardStreakBonus() : QoroStreakResponse(GameEventType::RewardStreakBonus) {}
    QoroRewardStreakBonus(int streakCardType, bool isDouble, int addScore, int addCoins, CardArray addCards,
                          LuaStreakBonusDataPtr next)
        : QoroStreakResponse(GameEventType::RewardStreakBonus),
          StreakCardType(streakCardType),
          IsDoubleReward(isDouble),
          AddScore(addScore),
          AddCoins(addCoins),
          AddCards(std::move(addCards)),
          NextBonus(std::move(next)) {}
    const char* ClassName() const override { return "QoroRewardStreakBonus"; }
};

// Names the cards by uid, whereas the reward record carries them as a CardArray.
class QoroUndoRewardStreakData : public QoroStreakResponse {
public:
    int ReduceScore = 0;
    UidArray AddCardUids;
    LuaStreakBonusDataPtr LuaStreakData;
    QoroUndoRewardStreakData() : QoroStreakResponse(GameEventType::UndoRewardStreakData) {}
    QoroUndoRewardStreakData(int reduceScore, UidArray uids, LuaStreakBonusDataPtr data)
        : QoroStreakResponse(GameEventType::UndoRewardStreakData),
          ReduceScore(reduceScore),
          AddCardUids(std::move(uids)),
          LuaStreakData(std::move(data)) {}
    const char* ClassName() const override { return "QoroUndoRewardStreakData"; }
};

}  // namespace QoroGame
