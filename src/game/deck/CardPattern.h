#pragma once

namespace QoroGame {

// Colour constraints of level cards and pattern codes.
enum class ColorType : int { None = -1, Spade = 0, Heart = 1, Club = 2, Diamond = 3, Red = 5, Black = 6 };

// What a card pattern code (0..96) constrains.
enum class CardNumPatternType : int {
    NumAndColor = 0,
    OnlyNum = 1,
    RedNum = 2,
    BlackNum = 3,
    Color = 4,
    RedOrBlack = 5
};

}  // namespace QoroGame
