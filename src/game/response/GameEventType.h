#pragma once
#include <string>

namespace QoroGame {

// The group of a response record.
enum class OperationType : int { Response = 1, GameOp = 2, LevelStreak = 3, CardOp = 4, SkillOp = 5 };

// The kind of a response record; shared with the scripts, so values the
// engine never produces stay in the vocabulary.
enum class GameEventType : int {
    None = 0,
    RefreshGameView = 1,
    DealTable = 2,
    DealBottom = 3,
    DealOver = 4,
    UndoLast = 5,
    SupplyCard = 10,
    SyncOption = 11,
    EliminateTableCard = 15,
    MoveTable = 16,
    FlipCard = 20,
    AddFiveCard = 25,
    UndoSupply = 30,
    UndoEliminate = 35,
    BuySuperCard = 40,
    QuitGame = 45,
    GameFinished = 50,
    UndoBreakStreakData = 55,
    UpdateStreakData = 56,
    BreakStreak = 57,
    RewardStreakBonus = 58,
    UndoRewardStreakData = 59,
    FlipBonusCard = 60,
    UndoFlipBonusCard = 61,
    ChangeBombTurns = 65,
    RemoveBombFeatures = 66,
    RemoveBombs = 67,
    ChangeChangeCardNum = 70,
    RemoveChangeFeatures = 71,
    RemoveChanges = 72,
    FlipSuperCard = 75,
    UndoFlipSuperCard = 76,
    PlaySuperSkill = 80,
    PlayWindmillSkill = 81,
    PlayCutSkill = 82,
    PlayRemoveLockSkill = 83,
    ActiveWindmill = 84,
    UndoActiveWindmill = 85,
    Response = 90,
    INIT_STREAK_VIEW = 100,
    REFRESH_STREAK_NEXT = 200,
};

std::string OperationTypeName(int type);
std::string GameEventTypeName(int type);

}  // namespace QoroGame
