#pragma once
#include "assets/EzTextAsset.h"
#include "game/store/LevelStoreSource.h"

namespace QoroGame {

// The level store as the text asset "level/byteleveldata".
class LevelStoreAsset : public LevelStoreSource {
public:
    static constexpr const char* kAssetKey = "level/byteleveldata";
    void Load(Done done) override;

private:
    EzTextAsset _configFile;
};

}  // namespace QoroGame
