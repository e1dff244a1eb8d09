/*
 * Carries news of the skills to the scripts. Each record passes its own event type to a shared
 * base that files it under the SkillOp operation, so the event type tells the skills apart. A rule
 * system builds the record and hangs it below the request's main operation, as AddSuperCard does.
 */
#pragma once
#include "game/response/GameResponses.h"

namespace QoroGame {

// Base of the records of the pre-game skills.
class QoroSkillResponse : public QoroBaseResponse {
protected:
    // This overload reaches QoroBaseResponse; the GameEventType one only converts its argument and
    // delegates here.
    explicit QoroSkillResponse(int eventType) : QoroBaseResponse(ToInt(OperationType::SkillOp), eventType) {}
    explicit QoroSkillResponse(GameEventType eventType) : QoroSkillResponse(ToInt(eventType)) {}
};

class QoroPlaySuperSkillRes : public QoroSkillResponse {
public:
    CardArray Cards;  // the three placed super cards
    QoroPlaySuperSkillRes() : QoroSkillResponse(GameEventType::PlaySuperSkill) {}
    QoroPlaySuperSkillRes(CardArray cards)
        : QoroSkillResponse(GameEventType::PlaySuperSkill), Cards(std::move(cards)) {}
    const char* ClassName() const override { return "QoroPlaySuperSkillRes"; }
};

class QoroPlayWindmillSkillRes : public QoroSkillResponse {
public:
    LuaCardDataPtr Card;
    explicit QoroPlayWindmillSkillRes(LuaCardDataPtr card = nullptr)
        : QoroSkillResponse(GameEventType::PlayWindmillSkill), Card(std::move(card)) {}
    const char* ClassName() const override { return "QoroPlayWindmillSkillRes"; }
};

// Goes out under the event PlayCutSkill, so look for that name when tracing how it is handled.
class QoroPlayRemoveCardsSkillRes : public QoroSkillResponse {
public:
    UidArray Uids;
    QoroPlayRemoveCardsSkillRes() : QoroSkillResponse(GameEventType::PlayCutSkill) {}
    QoroPlayRemoveCardsSkillRes(UidArray uids)
        : QoroSkillResponse(GameEventType::PlayCutSkill), Uids(std::move(uids)) {}
    const char* ClassName() const override { return "QoroPlayRemoveCardsSkillRes"; }
};

class QoroPlayRemoveLockRes : public QoroSkillResponse {
public:
    QoroPlayRemoveLockRes() : QoroSkillResponse(GameEventType::PlayRemoveLockSkill) {}
    const char* ClassName() const override { return "QoroPlayRemoveLockRes"; }
};

}  // namespace QoroGame
