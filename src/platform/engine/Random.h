#pragma once
#include <cstdint>

#include "platform/engine/Math.h"

namespace platform {

// The platform's shared random source (main thread only).
class Random {
public:
    static void InitState(uint32_t seed);
    // An integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // A float in [min, max].
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static Vector2 insideUnitCircle();
};

}  // namespace platform
