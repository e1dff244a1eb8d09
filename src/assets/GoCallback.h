#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"

// A callback kept under an id for an instance; ids are counted apart from
// those of AssetCallback.
class GoCallback {
public:
    using OnGameObjGot = std::function<void(platform::GameObject* go, uint64_t id)>;

    // A new record with the next id (the first is 1), registered until Remove.
    static GoCallback* Gen(OnGameObjGot cb, std::string path);
    static GoCallback* Get(uint64_t id);
    static void Remove(uint64_t id);

    void Do(platform::GameObject* go);
    void ChagneCallBack(OnGameObjGot newCb) { _cb = std::move(newCb); }
    void Cancel() { _assetCbId = 0; }

    uint64_t Id() const { return _id; }
    void SetId(uint64_t id) { _id = id; }
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }
    uint64_t AssetCbId() const { return _assetCbId; }
    void SetAssetCbId(uint64_t id) { _assetCbId = id; }

    static void ResetForTests();

private:
    GoCallback(OnGameObjGot cb, std::string path) : _cb(std::move(cb)), _id(++_ID_LAST), _path(std::move(path)) {}

    static inline uint64_t _ID_LAST = 0;
    static inline std::map<uint64_t, std::unique_ptr<GoCallback>> _ITEMS;
    OnGameObjGot _cb;
    uint64_t _id;
    std::string _path;
    uint64_t _assetCbId = 0;
};
