/*
 * Supplies local time, a millisecond counter and random numbers, asking a replaceable hook first
 * on each call and falling back to the system clocks or the platform's random source.
 */
#include "game/GameEnv.h"

#include <chrono>
#include <ctime>

#include "platform/engine/Random.h"

namespace QoroGame {

namespace {
// Ticks between 0001-01-01 and the Unix epoch.
constexpr int64_t kEpochTicks = 621355968000000000LL;
}  // namespace

GameEnv::Hooks& GameEnv::hooks() {
    static Hooks h;
    return h;
}

int64_t GameEnv::LocalTicks() {
    if (hooks().localTicks) return hooks().localTicks();
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // One tick is 100 ns, hence the division.
    int64_t utcTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    // The offset is in seconds east of UTC: one hour ahead adds 3600 * 10,000,000 = 36,000,000,000
    // ticks.
    return kEpochTicks + utcTicks + static_cast<int64_t>(tm.tm_gmtoff) * 10000000LL;
}

int GameEnv::TickCount() {
    if (hooks().tickCount) return hooks().tickCount();
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<int>(static_cast<uint32_t>(ms));
}

int GameEnv::RandomRange(int min, int max) {
    if (hooks().randomRange) return hooks().randomRange(min, max);
    return platform::Random::Range(min, max);
}

}  // namespace QoroGame
