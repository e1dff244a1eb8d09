/*
 * Draws every value from one generator, seeded on first use; InitState with the same seed repeats
 * the same sequence.
 */
#include "platform/engine/Random.h"

#include <cmath>
#include <random>

namespace platform {

namespace {
std::mt19937& Gen() {
    static std::mt19937 gen(std::random_device{}());
    return gen;
}
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Gen());
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * value();
}

float Random::value() { return std::generate_canonical<float, 24>(Gen()); }

Vector2 Random::insideUnitCircle() {
    // The square root spreads points evenly over the area instead of crowding the centre.
    float r = std::sqrt(value()), a = value() * 6.2831853f;
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace platform
