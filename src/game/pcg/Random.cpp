/*
 * Maps raw generator output onto integer ranges and bytes, rejecting reversed or negative bounds
 * before anything is drawn.
 */
#include "game/pcg/Random.h"

#include <stdexcept>

#include "game/GameEnv.h"
#include "platform/text/Format.h"

namespace Pcg {

Random::Random() : Random(QoroGame::GameEnv::TickCount()) {}

int Random::Next(int minValue, int maxValue) {
    if (maxValue < minValue)
        throw std::out_of_range(platform::Format("maxValue must be greater than minValue ({0})", minValue));
    // Unsigned subtraction holds spans too wide for int, such as 4294967295 from the lowest int to
    // the highest.
    uint32_t range = static_cast<uint32_t>(maxValue) - static_cast<uint32_t>(minValue);
    if (range < 2) return minValue;
    return static_cast<int>(static_cast<int64_t>(minValue) + _rng.GenerateNext(range));
}

int Random::Next(int maxValue) {
    if (maxValue < 0) throw std::out_of_range("maxValue must be non-negative");
    if (maxValue < 2) return 0;
    return static_cast<int>(_rng.GenerateNext(static_cast<uint32_t>(maxValue)));
}

void Random::NextBytes(std::span<uint8_t> buffer) {
    // Each byte consumes one whole draw and keeps its low 8 bits.
    for (auto& b : buffer) b = static_cast<uint8_t>(_rng.GenerateNext());
}

}  // namespace Pcg
