/*
 * Keeps callback records in a static map that owns them, so a number is enough to find, run or
 * drop one.
 */
#include "assets/AssetCallback.h"

AssetCallback* AssetCallback::Gen(OnAssetGot cb, std::string path) {
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<AssetCallback> r(new AssetCallback(std::move(cb), std::move(path)));
    AssetCallback* raw = r.get();
    _ITEMS[raw->_id] = std::move(r);
    return raw;
}

AssetCallback* AssetCallback::Get(uint64_t id) {
    auto it = _ITEMS.find(id);
    return it == _ITEMS.end() ? nullptr : it->second.get();
}

void AssetCallback::Remove(uint64_t id) { _ITEMS.erase(id); }

void AssetCallback::Do(platform::Object* asset) {
    // The callback may remove this record: keep what it needs first.
    OnAssetGot cb = _cb;
    if (cb) cb(asset, _id);
}

void AssetCallback::ResetForTests() {
    // Destroys the records, so pointers from Gen or Get dangle afterwards.
    _ITEMS.clear();
    _ID_LAST = 0;
}
