#pragma once
#include <cstdint>

namespace Pcg {

// Constants and pure functions shared by both generator forms.
struct Helpers {
    static constexpr uint64_t Multiplier64 = 6364136223846793005ULL;
    static constexpr uint64_t Increment64 = 1442695040888963407ULL;

    static constexpr uint32_t RotateRight(uint32_t value, int rotate) {
        unsigned r = static_cast<unsigned>(rotate) & 31u;
        return (value >> r) | (value << ((32u - r) & 31u));
    }
    static constexpr uint32_t OutputXshRr(uint64_t state) {
        auto x = static_cast<uint32_t>(((state >> 18) ^ state) >> 27);
        return RotateRight(x, static_cast<int>(state >> 59));
    }
    static constexpr uint32_t OutputXshRs(uint64_t state) {
        return static_cast<uint32_t>(((state >> 22) ^ state) >> (22 + (state >> 61)));
    }
    // The state `delta` steps later, in O(log delta).
    static uint64_t Advance(uint64_t state, uint64_t delta, uint64_t multiplier, uint64_t increment);
};

}  // namespace Pcg
