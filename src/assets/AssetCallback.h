#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Object.h"

// A callback kept under an id, for callers that can only pass numbers around.
class AssetCallback {
public:
    using OnAssetGot = std::function<void(platform::Object* asset, uint64_t id)>;

    // A new record with the next id (the first is 1), registered until Remove.
    static AssetCallback* Gen(OnAssetGot cb, std::string path);
    static AssetCallback* Get(uint64_t id);
    static void Remove(uint64_t id);

    void Do(platform::Object* asset);
    uint64_t Id() const { return _id; }
    void SetId(uint64_t id) { _id = id; }
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }

    static void ResetForTests();

private:
    AssetCallback(OnAssetGot cb, std::string path) : _cb(std::move(cb)), _id(++_ID_LAST), _path(std::move(path)) {}

    static inline uint64_t _ID_LAST = 0;
    static inline std::map<uint64_t, std::unique_ptr<AssetCallback>> _ITEMS;
    OnAssetGot _cb;
    uint64_t _id;
    std::string _path;
};
