/*
 * Produces 32-bit numbers from a 64-bit state, each output being computed from the state as it was
 * before the step.
 */
#pragma once
#include <cstdint>
#include <stdexcept>

#include "game/pcg/Helpers.h"

namespace Pcg {

// PCG32 with a selectable stream (the increment is always odd).
class Pcg32 {
public:
    Pcg32(uint64_t state, uint64_t sequence) : _inc((sequence << 1) | 1u) {
        Step();
        _state += state;
        Step();
    }

    uint32_t GenerateNext() {
        uint64_t old = _state;
        Step();
        return Helpers::OutputXshRr(old);
    }
    uint32_t GenerateNext(uint32_t bound) {
        if (bound == 0) throw std::invalid_argument("bound must be positive");
        // This is 2^32 mod bound. For bound 10 it is 6, so draws 0 to 5 are repeated and each
        // remainder stays equally likely.
        uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            uint32_t r = GenerateNext();
            if (r >= threshold) return r % bound;
        }
    }
    void Advance(uint64_t delta) { _state = Helpers::Advance(_state, delta, Helpers::Multiplier64, _inc); }

private:
    void Step() { _state = _state * Helpers::Multiplier64 + _inc; }
    uint64_t _inc;
    uint64_t _state = 0;
};

}  // namespace Pcg
