#include "scripting/lua/StateData.h"

#include <stdexcept>

namespace lua {

void Anchor::Release(int ref) {
    if (ref == LUA_NOREF || ref == LUA_REFNIL) return;
    if (OnMainThread()) {
        if (L_) luaL_unref(L_, LUA_REGISTRYINDEX, ref);
        return;
    }
    std::lock_guard lock(pendingLock_);
    if (L_) pending_.push_back(ref);
}

void Anchor::Drain() {
    std::vector<int> refs;
    {
        std::lock_guard lock(pendingLock_);
        refs.swap(pending_);
    }
    if (!L_) return;
    for (int ref : refs) luaL_unref(L_, LUA_REGISTRYINDEX, ref);
}

void Anchor::Close() {
    std::lock_guard lock(pendingLock_);
    L_ = nullptr;
    pending_.clear();
}

StateData::StateData(lua_State* L) : anchor_(std::make_shared<Anchor>(L)) {
    *static_cast<StateData**>(lua_getextraspace(L)) = this;
}

StateData::~StateData() { anchor_->Close(); }

StateData& StateData::Of(lua_State* L) {
    StateData* data = *static_cast<StateData**>(lua_getextraspace(L));
    if (!data) throw std::logic_error("this Lua state has no bindings");
    return *data;
}

const ClassInfo* StateData::Find(std::type_index type) const {
    auto it = classes_.find(type);
    return it == classes_.end() ? nullptr : it->second.get();
}

ClassInfo& StateData::Add(std::type_index type) {
    auto& slot = classes_[type];
    if (!slot) slot = std::make_unique<ClassInfo>();
    return *slot;
}

const ClassInfo& StateData::Missing(std::type_index type) {
    throw std::logic_error(std::string("class not bound to Lua: ") + type.name());
}

}  // namespace lua
