#pragma once
#include <cstdint>
#include <functional>
#include <span>

namespace QoroGame {

// Where the level store's bytes come from: the asset layer in the game, a
// buffer in tests and tools.
class LevelStoreSource {
public:
    // Called once with the store's bytes (valid during the call), or with
    // null when the store could not be loaded.
    using Done = std::function<void(const std::span<const uint8_t>* bytes)>;

    virtual ~LevelStoreSource() = default;
    // May answer at once or later, on the main thread.
    virtual void Load(Done done) = 0;
};

}  // namespace QoroGame
