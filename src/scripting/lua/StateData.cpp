/*
 * Ties each Lua state to its binding data through the state's extra space and looks up bound
 * classes for it. Find searches the owning map, while Remember and FindDynamic keep caches in
 * front of it that record only classes already bound. Registry references dropped on another
 * thread wait in the anchor until Drain.
 */
#include "scripting/lua/StateData.h"

#include <atomic>
#include <stdexcept>

namespace lua {

void Anchor::Release(int ref) {
    if (ref == LUA_NOREF || ref == LUA_REFNIL) return;
    if (OnMainThread()) {
        if (L_) luaL_unref(L_, LUA_REGISTRYINDEX, ref);
        return;
    }
    std::lock_guard lock(pendingLock_);
    // Only the main thread may call luaL_unref here, so the reference is queued for Drain.
    if (L_) pending_.push_back(ref);
}

void Anchor::Drain() {
    std::vector<int> refs;
    {
        std::lock_guard lock(pendingLock_);
        // The swap takes the whole queue under the lock, and the unrefs then run without holding
        // it.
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

namespace detail {
int NextClassSlot() {
    static std::atomic<int> next = 0;
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

const ClassInfo& StateData::Remember(size_t slot, std::type_index type) const {
    const ClassInfo* c = Find(type);
    if (!c) Missing(type);
    // Slots are shared by all states, so gaps occur: slot 5 in an empty vector makes six entries,
    // five of them null.
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1);
    bySlot_[slot] = c;
    return *c;
}

const ClassInfo* StateData::FindDynamic(const std::type_info& type) const {
    auto it = byTypeInfo_.find(&type);
    if (it != byTypeInfo_.end()) return it->second;
    const ClassInfo* c = Find(type);
    if (c) byTypeInfo_.emplace(&type, c);  // a class bound later is looked up again
    return c;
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
