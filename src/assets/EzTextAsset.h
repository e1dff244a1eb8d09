#pragma once
#include "assets/AssetObj.h"
#include "platform/addressables/TextAsset.h"

// A text asset loaded by key: Asset()->text() and Asset()->bytes().
class EzTextAsset : public AssetObj<platform::TextAsset> {
public:
    EzTextAsset() = default;
};
