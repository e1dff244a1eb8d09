/*
 * Builds cards from level data and keeps their shared state: type, uid, facing and pile record.
 * The factory picks the concrete class, whose constructor runs the base one here. Afterwards
 * TryFlip compares the card's facing with what the pile record reports and turns it when the two
 * differ.
 */
#include "game/cards/BaseCard.h"

#include <stdexcept>

#include "game/cards/BombCard.h"
#include "game/cards/BonusCard.h"
#include "game/cards/ChangeCard.h"
#include "game/cards/NumberCard.h"
#include "game/cards/SkillSuperCard.h"
#include "game/cards/SuperCard.h"
#include "game/level/CardData.h"
#include "platform/text/Format.h"

namespace QoroGame {

// Members initialise in declaration order, so `_isPositive` reads the `pileData` parameter before
// `_pileData`, declared last, moves it away. Keep that order. The uid is incremented before use.
BaseCard::BaseCard(QoroGame::CardClass cardClass, QoroGame::CardType type, PileDataPtr pileData,
                   bool configPositive)
    : _cardType(type),
      _isConfigPositive(configPositive),
      _isPositive(configPositive || pileData->CanTrigger()),
      _class(cardClass),
      _uid(++_cardUid),
      _pileData(std::move(pileData)) {}

std::unique_ptr<BaseCard> BaseCard::CreateCard(const CardData& cardData, LuaCardInfo cardInfo,
                                               PileDataPtr pileData) {
    // Bonus and super cards take no `cardInfo`. None and Windmill have no case and end in the
    // throw below.
    switch (cardData.cardType) {
        case CardType::Normal:
            return std::make_unique<NumberCard>(cardData, cardInfo, std::move(pileData));
        case CardType::Change:
            return std::make_unique<ChangeCard>(cardData, cardInfo, std::move(pileData));
        case CardType::Bonus:
            return std::make_unique<BonusCard>(cardData, std::move(pileData));
        case CardType::Super:
            return std::make_unique<SuperCard>(std::move(pileData));
        case CardType::Bomb:
            return std::make_unique<BombCard>(cardData, cardInfo, std::move(pileData));
        case CardType::SkillSuper:
            return std::make_unique<SkillSuperCard>(std::move(pileData));
        default:
            break;
    }
    throw std::runtime_error(platform::Format("Create Card Error with cardType {0} cardId {1}",
                                              CardTypeName(cardData.cardType), cardData.id));
}

LuaCardDataPtr BaseCard::GetLuaCardData() const {
    auto data = std::make_shared<LuaCardData>();
    data->uid = _uid;
    data->cardType = static_cast<int>(_cardType);
    // Reports the configured facing, not the current one, so a card turned up during play still
    // reports false.
    data->positive = _isConfigPositive;
    _pileData->GenLuaData(*data);
    return data;
}

// Ignores the argument: the pile record decides, and true means the card really turned. A card
// configured face up never turns back, while one configured face down turns up when it can trigger
// and down again when it no longer can.
bool BaseCard::TryFlip(bool /*toPositive*/) {
    if (_isPositive) {
        if (_pileData->CanTrigger() || _isConfigPositive) return false;
        Flip(false);
        return true;
    }
    if (!_pileData->CanTrigger()) return false;
    Flip(true);
    return true;
}

std::string BaseCard::ToString() const {
    return platform::Format("{0} uid {1}", CardTypeName(_cardType), _uid);
}

}  // namespace QoroGame
