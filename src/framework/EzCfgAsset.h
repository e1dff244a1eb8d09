#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Load state of a configuration asset.
enum class ZemvResult { None = 0, Loading = 1, Failed = 2, OK = 3 };

// What a finished fetch of a configuration asset hands over: the loaded object,
// which is a text asset (with its bytes) or something else.
struct EzLoadedAsset {
    bool isTextAsset = false;
    std::vector<uint8_t> bytes;
};

// The handle of one configuration asset and its load state. `Load` records the
// key, the callback and the Loading state; whoever fetches the asset reports
// the result through `OnLoadCompleted`. Main thread only.
class EzCfgAsset {
public:
    using OnDataQuery = std::function<void(EzCfgAsset& asset, ZemvResult result)>;

    virtual ~EzCfgAsset() = default;

    virtual void Load(std::string res, OnDataQuery onDataQuery);
    virtual void UnLoad();
    void SafeUnLoad();
    bool IsLoadDone() const { return Result == ZemvResult::Failed || Result == ZemvResult::OK; }

    // The fetch's completion (null: nothing was loaded). Only a handle still
    // Loading prepares the object and reports OK or Failed to its callback.
    void OnLoadCompleted(const EzLoadedAsset* asset, uint64_t cbId);

    uint64_t AssetCbId() const { return _assetCbId; }
    const std::string& AssetPath() const { return _assetPath; }

    std::string Res;
    ZemvResult Result = ZemvResult::None;

protected:
    virtual bool OnPrepare(const EzLoadedAsset* asset);

    OnDataQuery _onDataQuery;
    std::string _assetPath;
    uint64_t _assetCbId = 0;
};
