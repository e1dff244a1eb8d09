/*
 * Defines the records that report a change to one card. Every class here passes its own event type
 * and the card's Uid to the shared base, which files the record under CardOp, and adds only the
 * data that event needs. Three classes also carry a RecordKind tag; the others keep the Kind they
 * inherit.
 */
#pragma once
#include "game/cards/CardType.h"
#include "game/response/GameResponses.h"

namespace QoroGame {

// Base of the records about one card.
class QoroCardResponse : public QoroBaseResponse {
  public:
    // Stays 0 in a record made without arguments.
    int Uid = 0;

  protected:
    QoroCardResponse(int eventType, int uid)
        : QoroBaseResponse(ToInt(OperationType::CardOp), eventType), Uid(uid) {}
    // Converts the enum and forwards to the constructor above, so the operation type is set in a
    // single place.
    QoroCardResponse(GameEventType eventType, int uid) : QoroCardResponse(ToInt(eventType), uid) {}
};

class QoroFlipCardRes final : public QoroCardResponse {
  public:
    // The static tag can be compared with Kind() of a record held by base pointer. As the class is
    // final, no subclass can inherit the tag and pass for this type.
    static constexpr RecordKind kKind = RecordKind::FlipCard;
    bool IsPositive = false;  // the new face state
    // The defaults allow a record without arguments, and explicit keeps a bare int from turning
    // into a record.
    explicit QoroFlipCardRes(int uid = 0, bool isPositive = false)
        : QoroCardResponse(GameEventType::FlipCard, uid), IsPositive(isPositive) {}
    // A plain literal: renaming the class does not change it, so both have to be edited together.
    const char* ClassName() const override { return "QoroFlipCardRes"; }
    RecordKind Kind() const override { return kKind; }
};

class QoroFlipBonusCardRes final : public QoroCardResponse {
  public:
    static constexpr RecordKind kKind = RecordKind::FlipBonusCard;
    // An optional list, so "no list" and "an empty list" are different states. The entries are
    // shared pointers, and copying the list does not copy the cards.
    CardArray AddCards;
    QoroFlipBonusCardRes() : QoroCardResponse(GameEventType::FlipBonusCard, 0) {}
    // The list is taken by value and moved in, so a caller that hands over a temporary pays for no
    // copy of the vector.
    QoroFlipBonusCardRes(int uid, CardArray cards)
        : QoroCardResponse(GameEventType::FlipBonusCard, uid), AddCards(std::move(cards)) {}
    const char* ClassName() const override { return "QoroFlipBonusCardRes"; }
    RecordKind Kind() const override { return kKind; }
};

// Names the cards by uid, where the forward record carries their full data.
class QoroUndoFlipBonusCardRes : public QoroCardResponse {
  public:
    UidArray AddCardUids;
    QoroUndoFlipBonusCardRes() : QoroCardResponse(GameEventType::UndoFlipBonusCard, 0) {}
    QoroUndoFlipBonusCardRes(int uid, UidArray uids)
        : QoroCardResponse(GameEventType::UndoFlipBonusCard, uid), AddCardUids(std::move(uids)) {}
    const char* ClassName() const override { return "QoroUndoFlipBonusCardRes"; }
};

class QoroChangeBombTurnsRes : public QoroCardResponse {
  public:
    int RemainTurns = 0;
    explicit QoroChangeBombTurnsRes(int uid = 0, int remainTurns = 0)
        : QoroCardResponse(GameEventType::ChangeBombTurns, uid), RemainTurns(remainTurns) {}
    const char* ClassName() const override { return "QoroChangeBombTurnsRes"; }
};

// Needs no field of its own: the event type and the Uid say everything.
class QoroRemoveBombFeaturesRes : public QoroCardResponse {
  public:
    explicit QoroRemoveBombFeaturesRes(int uid = 0)
        : QoroCardResponse(GameEventType::RemoveBombFeatures, uid) {}
    const char* ClassName() const override { return "QoroRemoveBombFeaturesRes"; }
};

// The class name holds "Change" three times, the event type ChangeChangeCardNum twice; a search or
// a string match has to use the right form.
class QoroChangeChangeChangeCardNumRes : public QoroCardResponse {
  public:
    int Num = 0;  // the new number
    explicit QoroChangeChangeChangeCardNumRes(int uid = 0, int num = 0)
        : QoroCardResponse(GameEventType::ChangeChangeCardNum, uid), Num(num) {}
    const char* ClassName() const override { return "QoroChangeChangeChangeCardNumRes"; }
};

class QoroRemoveChangeFeaturesRes : public QoroCardResponse {
  public:
    explicit QoroRemoveChangeFeaturesRes(int uid = 0)
        : QoroCardResponse(GameEventType::RemoveChangeFeatures, uid) {}
    const char* ClassName() const override { return "QoroRemoveChangeFeaturesRes"; }
};

class QoroFlipSuperCardRes final : public QoroCardResponse {
  public:
    static constexpr RecordKind kKind = RecordKind::FlipSuperCard;
    int TargetPileType = 0;  // CardPileType
    int Index = 0;
    // The pile type arrives as a plain int, so a caller holding the enum converts it first.
    explicit QoroFlipSuperCardRes(int uid = 0, int targetPileType = 0, int index = 0)
        : QoroCardResponse(GameEventType::FlipSuperCard, uid), TargetPileType(targetPileType), Index(index) {}
    const char* ClassName() const override { return "QoroFlipSuperCardRes"; }
    RecordKind Kind() const override { return kKind; }
};

// Unlike the forward record it has no pile type, only the index.
class QoroUndoFlipSuperCardRes : public QoroCardResponse {
  public:
    int Index = 0;  // table index
    explicit QoroUndoFlipSuperCardRes(int uid = 0, int index = 0)
        : QoroCardResponse(GameEventType::UndoFlipSuperCard, uid), Index(index) {}
    const char* ClassName() const override { return "QoroUndoFlipSuperCardRes"; }
};

}  // namespace QoroGame
