#pragma once
#include "assets/AssetObj.h"
#include "platform/addressables/RawAsset.h"

// An audio clip loaded by key.
class SoundAsset : public AssetObj<platform::AudioClip> {
public:
    SoundAsset() = default;
};
