#pragma once
#include <cstdint>
#include <stdexcept>

#include "game/pcg/Helpers.h"

namespace Pcg {

// PCG32 on the fixed stream: 64-bit LCG state, XSH-RR 32-bit output.
class Pcg32Single {
public:
    explicit Pcg32Single(uint64_t state) {
        Step();
        _state += state;
        Step();
    }

    uint32_t GenerateNext() {
        uint64_t old = _state;
        Step();
        return Helpers::OutputXshRr(old);
    }
    // Uniform in [0, bound) without modulo bias.
    uint32_t GenerateNext(uint32_t bound) {
        if (bound == 0) throw std::invalid_argument("bound must be positive");
        uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            uint32_t r = GenerateNext();
            if (r >= threshold) return r % bound;
        }
    }
    void Advance(uint64_t delta) {
        _state = Helpers::Advance(_state, delta, Helpers::Multiplier64, Helpers::Increment64);
    }

private:
    void Step() { _state = _state * Helpers::Multiplier64 + Helpers::Increment64; }
    uint64_t _state = 0;
};

}  // namespace Pcg
