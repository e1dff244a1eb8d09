/*
 * Turns the integer codes of operations and events into readable names. Both functions cast the
 * code to its enum, return the enumerator's own name on a match, and otherwise fall out of the
 * switch and return the number as text. An unknown code therefore still gives a usable string. The
 * name alone does not tell the enum, since "Response" exists in both.
 */
#include "game/response/GameEventType.h"

namespace QoroGame {

std::string OperationTypeName(int type) {
    // There is no default branch, which lets a compiler warn when a new enumerator has no case.
    switch (static_cast<OperationType>(type)) {
        case OperationType::Response:
            return "Response";
        case OperationType::GameOp:
            return "GameOp";
        case OperationType::LevelStreak:
            return "LevelStreak";
        case OperationType::CardOp:
            return "CardOp";
        case OperationType::SkillOp:
            return "SkillOp";
    }
    // Reached only by a code without a case above.
    return std::to_string(type);
}

std::string GameEventTypeName(int type) {
// Makes the case label and the text from one token, so they cannot drift apart:
// QORO_EVENT(DealOver) becomes the case GameEventType::DealOver returning "DealOver". Renaming an
// enumerator thus changes the returned text too.
#define QORO_EVENT(name)      \
    case GameEventType::name: \
        return #name;
    // A new event needs its own entry here, or its name comes out as digits. Listing one twice
    // does not compile, because case values must be unique.
    switch (static_cast<GameEventType>(type)) {
        QORO_EVENT(None)
        QORO_EVENT(RefreshGameView) QORO_EVENT(DealTable) QORO_EVENT(DealBottom) QORO_EVENT(DealOver)
            QORO_EVENT(UndoLast) QORO_EVENT(SupplyCard) QORO_EVENT(SyncOption) QORO_EVENT(EliminateTableCard)
                QORO_EVENT(MoveTable) QORO_EVENT(FlipCard) QORO_EVENT(AddFiveCard) QORO_EVENT(UndoSupply)
                    QORO_EVENT(UndoEliminate) QORO_EVENT(BuySuperCard) QORO_EVENT(QuitGame) QORO_EVENT(
                        GameFinished) QORO_EVENT(UndoBreakStreakData) QORO_EVENT(UpdateStreakData)
                        QORO_EVENT(BreakStreak) QORO_EVENT(RewardStreakBonus) QORO_EVENT(UndoRewardStreakData)
                            QORO_EVENT(FlipBonusCard) QORO_EVENT(UndoFlipBonusCard)
                                QORO_EVENT(ChangeBombTurns) QORO_EVENT(RemoveBombFeatures)
                                    QORO_EVENT(RemoveBombs) QORO_EVENT(ChangeChangeCardNum)
                                        QORO_EVENT(RemoveChangeFeatures) QORO_EVENT(RemoveChanges)
                                            QORO_EVENT(FlipSuperCard) QORO_EVENT(UndoFlipSuperCard)
                                                QORO_EVENT(PlaySuperSkill) QORO_EVENT(PlayWindmillSkill)
                                                    QORO_EVENT(PlayCutSkill) QORO_EVENT(PlayRemoveLockSkill)
                                                        QORO_EVENT(ActiveWindmill)
                                                            QORO_EVENT(UndoActiveWindmill)
                                                                QORO_EVENT(Response)
                                                                    QORO_EVENT(INIT_STREAK_VIEW)
                                                                        QORO_EVENT(REFRESH_STREAK_NEXT)
    }
#undef QORO_EVENT
    // None has an entry and gives "None", so digits here mean a code that is not listed.
    return std::to_string(type);
}

}  // namespace QoroGame
