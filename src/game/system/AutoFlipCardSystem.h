#pragma once
#include <memory>

#include "game/cards/PileData.h"
#include "game/pipeline/BaseSystem.h"
#include "game/response/CardResponses.h"

namespace QoroGame {

class BaseCard;
class BonusCard;

// Turns up the cards a leaving card uncovered. A freed bonus card leaves the
// table and puts its cards on the draw pile; a freed super card flies to the
// foundation (or the super pile); both free the cards below them in turn.
// Every flip is a record below the record of what uncovered it, and undo
// turns exactly those flips back.
class AutoFlipCardSystem : public BaseSystem {
  public:
    explicit AutoFlipCardSystem(BattleRoom& room);

    void AutoFlipCard(Request& request);
    void OnActiveWindmillCard(Request& request);
    void UndoAutoFlipCard(Request& undoRequest);
    void OnUndoActiveWindmillCard(Request& undoRequest);

    // `pile` is the leaving card's last table record.
    static void TryFlipCards(BattleRoom& room, const ResponsePtr& parent, const PileDataPtr& pile);
    static void TryUndoFlipCards(BattleRoom& room, const ResponsePtr& undoRecord,
                                 const ResponsePtr& oldRecord, const PileDataPtr& pile);
    static std::shared_ptr<QoroCardResponse> FlipBonusCard(BattleRoom& room, BonusCard& card);
    static std::shared_ptr<QoroFlipSuperCardRes> FlipSuperCard(BattleRoom& room, BaseCard& card,
                                                               const ResponsePtr& parent);
    static ResponsePtr UndoFlipBonusCard(BattleRoom& room, BonusCard& card);
    static ResponsePtr UndoFlipSuperCard(BattleRoom& room, BaseCard& card);

    // The first record of the list itself (not below it) of that class with
    // that uid, or null; its entry in the list, which holds it.
    template <class T>
    static const ResponsePtr* FindFlipOp(const RecordArray& list, int uid) {
        if (list)
            for (const ResponsePtr& op : *list)
                if (auto* found = RecordCast<T>(op.get()); found && found->Uid == uid) return &op;
        return nullptr;
    }
    // Whether the record took a card off the table, and which.
    static bool IsOutTableOp(const ResponsePtr& op, int& uid);
};

}  // namespace QoroGame
