#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace QoroGame {

// What a level text is checked for before it goes into a level store: it
// reads as a record (errors name the field path, parse errors the line and
// column), it is fit for play (LevelData::Validate), its seed stages point
// into its seeds. Keys the reader does not know are warned about, since the
// reader would silently ignore a misspelt one.
struct LevelCheck {
    std::string error;  // empty when the text may be stored
    std::vector<std::string> warnings;
};

LevelCheck CheckLevelText(std::string_view json);

}  // namespace QoroGame
