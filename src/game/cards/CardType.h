#pragma once
#include <string>

namespace QoroGame {

// Values cross to the scripts as plain ints.
enum class CardType : int {
    None = -1,
    Normal = 0,
    Change = 1,
    Bonus = 2,
    Super = 3,
    Bomb = 4,
    SkillSuper = 5,
    Windmill = 6
};
enum class CardPileType : int { None = 0, Bottom = 1, Table = 2, Core = 3, Super = 4, OutScreen = 5 };
enum class ChangeCardType : int { Up = 1, Down = 2 };

struct SpecialCardUniqueNum {
    static constexpr int BonusCard = 100;
    static constexpr int SuperCard = 101;
    static constexpr int Windmill = 102;
};

// The enumeration name, or the number for a value outside it.
std::string CardTypeName(CardType type);
std::string CardPileTypeName(CardPileType type);

}  // namespace QoroGame
