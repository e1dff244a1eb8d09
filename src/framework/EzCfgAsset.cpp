/*
 * Moves one asset handle through its load states: Load arms it, and OnLoadCompleted settles it and
 * then calls back. SafeUnLoad returns it to None, so a completion arriving afterwards stops at the
 * state check although the callback is still stored.
 */
#include "framework/EzCfgAsset.h"

#include <exception>

#include "framework/EzDebug.h"

void EzCfgAsset::Load(std::string res, OnDataQuery onDataQuery) {
    if (Result != ZemvResult::None) {
        EzDebug::LogWarning(platform::Format("Asset {0} is unload", Res));
        UnLoad();
    }
    Res = std::move(res);
    Result = ZemvResult::Loading;
    _onDataQuery = std::move(onDataQuery);
}

void EzCfgAsset::UnLoad() { SafeUnLoad(); }

void EzCfgAsset::SafeUnLoad() {
    _assetCbId = 0;
    _assetPath.clear();
    Res.clear();
    Result = ZemvResult::None;
}

bool EzCfgAsset::OnPrepare(const EzLoadedAsset*) { return true; }

void EzCfgAsset::OnLoadCompleted(const EzLoadedAsset* asset, uint64_t) {
    _assetCbId = 0;
    if (Result != ZemvResult::Loading) return;
    bool prepared = false;
    try {
        prepared = OnPrepare(asset);
    } catch (const std::exception& e) {
        // Malformed content must not unwind into the fetcher.
        EzDebug::LogException(e);
    }
    // Result is settled before the callback runs, so IsLoadDone is already true inside it.
    Result = prepared ? ZemvResult::OK : ZemvResult::Failed;
    if (_onDataQuery) _onDataQuery(*this, Result);
}
