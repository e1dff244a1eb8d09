#pragma once
#include "assets/AssetObj.h"
#include "platform/addressables/RawAsset.h"

// A texture loaded by key.
class TextureAsset : public AssetObj<platform::Texture2D> {
public:
    TextureAsset() = default;
};
