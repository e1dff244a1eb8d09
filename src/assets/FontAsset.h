#pragma once
#include "assets/AssetObj.h"
#include "platform/addressables/RawAsset.h"

// A font loaded by key.
class FontAsset : public AssetObj<platform::Font> {
public:
    FontAsset() = default;
};
