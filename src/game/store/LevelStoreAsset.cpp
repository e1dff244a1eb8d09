/*
 * Turns the asset's load result into one Done call, with a span that lives only during it, or
 * null.
 */
#include "game/store/LevelStoreAsset.h"

namespace QoroGame {

void LevelStoreAsset::Load(Done done) {
    _configFile.Load(kAssetKey, [done = std::move(done)](platform::TextAsset* asset) {
        if (!asset) return done(nullptr);
        std::span<const uint8_t> bytes = asset->bytes();
        done(&bytes);
    });
}

}  // namespace QoroGame
