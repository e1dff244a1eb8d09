#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "game/cards/CardType.h"
#include "game/cards/PileData.h"
#include "game/records/LuaCardData.h"
#include "game/records/LuaCardInfo.h"

namespace QoroGame {

struct CardData;

// The class family a card was made as: number cards (with change and bomb
// cards), bonus, super (with skill super) and windmill cards. Unlike the card
// type it never changes; a foundation card bought super stays a number card.
enum class CardClass : unsigned char { Number, Bonus, Super, Windmill };

// A card of a game room. Uids are unique within a room; the pile record says
// where the card lies.
class BaseCard {
  public:
    virtual ~BaseCard() = default;
    BaseCard(const BaseCard&) = delete;
    BaseCard& operator=(const BaseCard&) = delete;

    // Restarts the uids; the first card made after it gets uid 2.
    static void ResetCardUid() { _cardUid = 1; }
    // The card of a level card; throws for types that never lie on a table.
    static std::unique_ptr<BaseCard> CreateCard(const CardData& cardData, LuaCardInfo cardInfo,
                                                PileDataPtr pileData);

    int Uid() const { return _uid; }
    QoroGame::CardType CardType() const { return _cardType; }
    QoroGame::CardClass Class() const { return _class; }
    // The card as T, one of the family roots (NumberCard, BonusCard,
    // SuperCard, WindmillCard), or null.
    template <class T>
    T* As() {
        static_assert(std::is_same_v<typename T::FamilyRoot, T>, "cast to a family root only");
        return _class == T::kClass ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* As() const {
        return const_cast<BaseCard*>(this)->As<T>();
    }
    const PileDataPtr& PileData() const { return _pileData; }
    bool IsPositive() const { return _isPositive; }
    bool HasShown = false;  // turned from the draw pile onto the foundation
    bool isMade = false;

    void ChangePileData(PileDataPtr data) { _pileData = std::move(data); }
    bool IsSuperCard() const {
        return _cardType == QoroGame::CardType::Super || _cardType == QoroGame::CardType::SkillSuper;
    }
    void ChangeCardToSuperCard() { _cardType = QoroGame::CardType::Super; }

    virtual int UniqueNum() const = 0;
    virtual LuaCardDataPtr GetLuaCardData() const;
    // Number cards turn with their cover; special cards never turn and answer
    // whether the asked state matches whether they are free.
    virtual bool TryFlip(bool toPositive);
    virtual bool IsDoubleBottomRecallPrice() const { return false; }
    virtual std::string ToString() const;

  protected:
    BaseCard(QoroGame::CardClass cardClass, QoroGame::CardType type, PileDataPtr pileData,
             bool configPositive);
    virtual void Flip(bool toPositive) { _isPositive = toPositive; }
    bool SpecialTryFlip(bool toPositive) const { return toPositive == _pileData->CanTrigger(); }

    QoroGame::CardType _cardType;
    bool _isConfigPositive;
    bool _isPositive;

  private:
    static inline int _cardUid = 1;
    QoroGame::CardClass _class;
    int _uid;
    PileDataPtr _pileData;
};

}  // namespace QoroGame
