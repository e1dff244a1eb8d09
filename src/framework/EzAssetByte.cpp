/*
 * Takes over the bytes of a loaded text asset, refusing a missing or non-text asset with a log
 * line, until they are released.
 */
#include "framework/EzAssetByte.h"

#include "platform/engine/Debug.h"
#include "platform/text/Format.h"

bool EzAssetByte::OnPrepare(const EzLoadedAsset* asset) {
    if (!asset || !asset->isTextAsset) {
        platform::Debug::LogError(platform::Format("Failed to prepare ZemvAssetText. Res id {0}", Res));
        return false;
    }
    _bytes = asset->bytes;
    return true;
}

void EzAssetByte::SafeReleaseTextAsset() {
    _bytes = {};
    SafeUnLoad();
}
