#pragma once
#include <cstdint>
#include <vector>

#include "framework/EzCfgAsset.h"

// A configuration asset that keeps the bytes of the text asset it loaded.
class EzAssetByte : public EzCfgAsset {
public:
    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    // Drops the bytes and unloads the handle as SafeUnLoad does.
    void SafeReleaseTextAsset();

protected:
    bool OnPrepare(const EzLoadedAsset* asset) override;

    std::vector<uint8_t> _bytes;
};
