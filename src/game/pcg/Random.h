#pragma once
#include <cstdint>
#include <span>

#include "game/pcg/Pcg32Single.h"

namespace Pcg {

// The general random-number interface the deal code draws through.
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual double Sample() = 0;                       // [0, 1)
    virtual int Next() = 0;                            // [0, 2147483646]
    virtual int Next(int minValue, int maxValue) = 0;  // [min, max)
    virtual int Next(int maxValue) = 0;                // [0, max)
    virtual void NextBytes(std::span<uint8_t> buffer) = 0;
};

// The seeded generator of a game room. Which calls consume a draw is part of
// the reproducibility of a deal: ranges of fewer than two values never draw.
class Random final : public IRandom {
public:
    explicit Random(int seed) : _rng(static_cast<uint32_t>(seed)) {}
    // Seeded with the millisecond tick count of the game clock.
    Random();

    double Sample() override { return _rng.GenerateNext() * 2.3283064365386963e-10; }
    int Next() override { return static_cast<int>(_rng.GenerateNext(2147483647u)); }
    int Next(int minValue, int maxValue) override;
    int Next(int maxValue) override;
    void NextBytes(std::span<uint8_t> buffer) override;

private:
    Pcg32Single _rng;
};

}  // namespace Pcg
