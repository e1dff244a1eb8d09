#pragma once
#include "assets/AssetObj.h"
#include "platform/addressables/RawAsset.h"

// A sprite atlas loaded by key.
class EzAtlasAsset : public AssetObj<platform::SpriteAtlas> {
public:
    EzAtlasAsset() = default;
};
