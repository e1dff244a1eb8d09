#pragma once
#include <array>

#include "platform/engine/Math.h"

// Layout constants of the card table, in units of the design screen (origin
// at its centre).
class QOROConst {
public:
    static constexpr int SCREEN_WIDTH = 1280;
    static constexpr int SCREEN_HEIGHT = 720;
    static constexpr int HALF_SCREEN_WIDTH = 640;
    static constexpr int HORIZONAL_TABLE_WIDTH = 1226;
    static constexpr int HORIZONAL_RIGHT_BORDER = 586;
    static constexpr int HORIZONAL_EXTRA_WIDTH = 40;
    static constexpr int CARD_WIDTH = 98;
    static constexpr int CARD_HEIGHT = 150;

    static constexpr platform::Rect CardRect{0, 0, CARD_WIDTH, CARD_HEIGHT};
    // The card rectangle's corners: bottom-left, top-left, bottom-right, top-right.
    static constexpr std::array<platform::Vector3, 4> CardV4{{
        {0, 0, 0},
        {0, CARD_HEIGHT, 0},
        {CARD_WIDTH, 0, 0},
        {CARD_WIDTH, CARD_HEIGHT, 0},
    }};

    QOROConst() = delete;
};
