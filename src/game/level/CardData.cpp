/*
 * Renders a card as text from its id and type name.
 */
#include "game/level/CardData.h"

#include "platform/text/Format.h"

namespace QoroGame {

std::string CardData::ToString() const {
    return platform::Format("cardData id:{0} cardType:{1}", id, CardTypeName(cardType));
}

}  // namespace QoroGame
