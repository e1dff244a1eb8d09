/*
 * Keeps the callback records in one static table that owns them, so a pointer from Gen or Get
 * holds only until its id is removed; Get answers null for an unknown id.
 */
#include "assets/GoCallback.h"

GoCallback* GoCallback::Gen(OnGameObjGot cb, std::string path) {
    std::unique_ptr<GoCallback> r(new GoCallback(std::move(cb), std::move(path)));
    GoCallback* raw = r.get();
    _ITEMS[raw->_id] = std::move(r);
    return raw;
}

GoCallback* GoCallback::Get(uint64_t id) {
    auto it = _ITEMS.find(id);
    return it == _ITEMS.end() ? nullptr : it->second.get();
}

void GoCallback::Remove(uint64_t id) { _ITEMS.erase(id); }

void GoCallback::Do(platform::GameObject* go) {
    // The callback may remove this record: keep what it needs first.
    OnGameObjGot cb = _cb;
    if (cb) cb(go, _id);
}

void GoCallback::ResetForTests() {
    _ITEMS.clear();
    // The next record gets id 1 again.
    _ID_LAST = 0;
}
