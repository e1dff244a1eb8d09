/*
 * Builds the short text form of a card.
 */
#include "game/records/LuaCardInfo.h"

namespace QoroGame {

// {10, 1} gives "1t"; a num outside 0 to 12 is written in digits, so Empty gives "-1-1".
std::string LuaCardInfo::ToString() const {
    std::string rank = num >= 0 && num < 13 ? CardNumStr[num] : std::to_string(num);
    return std::to_string(color) + rank;
}

}  // namespace QoroGame
