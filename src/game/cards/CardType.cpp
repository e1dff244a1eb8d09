/*
 * Turns card and pile types into names for messages, such as the error and description texts of
 * BaseCard.
 */
#include "game/cards/CardType.h"

namespace QoroGame {

std::string CardTypeName(CardType type) {
    switch (type) {
        case CardType::None:
            return "None";
        case CardType::Normal:
            return "Normal";
        case CardType::Change:
            return "Change";
        case CardType::Bonus:
            return "Bonus";
        case CardType::Super:
            return "Super";
        case CardType::Bomb:
            return "Bomb";
        case CardType::SkillSuper:
            return "SkillSuper";
        case CardType::Windmill:
            return "Windmill";
    }
    // Reached only by a number cast to the enum that matches no enumerator: 9 gives "9". With no
    // default case, compilers can warn when a new enumerator lacks a name.
    return std::to_string(static_cast<int>(type));
}

std::string CardPileTypeName(CardPileType type) {
    switch (type) {
        case CardPileType::None:
            return "None";
        case CardPileType::Bottom:
            return "Bottom";
        case CardPileType::Table:
            return "Table";
        case CardPileType::Core:
            return "Core";
        case CardPileType::Super:
            return "Super";
        case CardPileType::OutScreen:
            return "OutScreen";
    }
    // Same fallback as for card types: a pile value of 8 gives "8".
    return std::to_string(static_cast<int>(type));
}

}  // namespace QoroGame
