#pragma once
#include "assets/AssetObj.h"
#include "platform/addressables/RawAsset.h"

// A shader loaded by key.
class ShaderAsset : public AssetObj<platform::Shader> {
public:
    ShaderAsset() = default;
};
