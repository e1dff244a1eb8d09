#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace QoroGame {

// A slot where the super-card skill may place a card.
struct SuperSkillCardData {
    int Id = 0;                     // "Id"
    int Layer = 0;                  // "l"
    platform::Vector2 Pos;          // "_p", stored x10
    float Rot = 0;                  // "_r", stored x10
    std::vector<int> CardParents;   // "p": table cards covering the slot
    std::vector<int> CardChilds;    // "s": table cards the slot covers
    std::vector<int> SkillParents;  // "sp": slot ids covering it
    std::vector<int> SkillChilds;   // "sc": slot ids it covers
};

}  // namespace QoroGame
