#pragma once
#include <string>

namespace QoroGame {

// One card face: num 0 king, 1 ace, 2..9, 10 ten, 11 jack, 12 queen; color 0
// spade, 1 heart, 2 club, 3 diamond (odd colours are red).
struct LuaCardInfo {
    int num = 0;
    int color = 0;

    constexpr LuaCardInfo() = default;
    constexpr LuaCardInfo(int num_, int color_) : num(num_), color(color_) {}

    static const LuaCardInfo Empty;
    static constexpr const char* CardNumStr[13] = {"k", "a", "2", "3", "4", "5", "6",
                                                   "7", "8", "9", "t", "j", "q"};
    static constexpr const char* CardColorStr[4] = {"黑", "红", "花", "片"};

    constexpr bool IsEmpty() const { return num == -1; }
    constexpr int UniqueNum() const { return num + 13 * color; }
    constexpr bool IsRed() const { return (color & 1) != 0; }
    constexpr bool IsBlack() const { return (color & 1) == 0; }
    // The colour digit, then the rank letter ("1k" is the king of hearts).
    std::string ToString() const;
    constexpr bool operator==(const LuaCardInfo&) const = default;
};

inline constexpr LuaCardInfo LuaCardInfo::Empty{-1, -1};

}  // namespace QoroGame
