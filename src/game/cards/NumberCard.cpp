/*
 * Formats a number card as text from its type name, uid and face.
 */
#include "game/cards/NumberCard.h"

#include "platform/text/Format.h"

namespace QoroGame {

std::string NumberCard::ToString() const {
    return platform::Format("{0} uid {1} info {2}", CardTypeName(_cardType), Uid(), _cardInfo.ToString());
}

}  // namespace QoroGame
