#pragma once
#include <cstdint>
#include <functional>

namespace QoroGame {

// What the game takes from outside that is not reproducible: the local clock
// and the platform's shared random source. Tests replace the hooks.
class GameEnv {
public:
    struct Hooks {
        std::function<int64_t()> localTicks;       // local time, 100-ns ticks since 0001-01-01
        std::function<int()> tickCount;            // milliseconds, wrapping
        std::function<int(int, int)> randomRange;  // [min, max), min when empty
    };

    static int64_t LocalTicks();
    // The clock seed of a room: the low 16 bits of the local ticks.
    static int ClockSeed() { return static_cast<int>(LocalTicks() & 0xFFFF); }
    static int TickCount();
    static int RandomRange(int min, int max);

    static Hooks& hooks();
    static void ResetForTests() { hooks() = Hooks{}; }
};

}  // namespace QoroGame
