#pragma once
#include <lua.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "scripting/lua/Docs.h"

namespace lua {

// A C++ class as the scripts see it. `toParent` converts a pointer to this
// class into a pointer to `parent`, so casts stay right under multiple inheritance.
struct ClassInfo {
    std::string name;
    const ClassInfo* parent = nullptr;
    void* (*toParent)(void*) = nullptr;
    bool isObject = false;  // an engine object, held weakly
    int metatable = LUA_NOREF;  // registry reference to the instance metatable
};

namespace detail {
// A small number per C++ class, the same in every state, so a state finds a
// bound class by indexing instead of hashing its type.
int NextClassSlot();
template <class T>
inline const int kClassSlot = NextClassSlot();
}  // namespace detail

// Owner of the registry references that C++ holds: they are released on the
// main thread at once, or at the next Drain when dropped on another thread.
// Once the state is closed, releasing does nothing.
class Anchor {
public:
    explicit Anchor(lua_State* L) : L_(L), mainThread_(std::this_thread::get_id()) {}

    lua_State* state() const { return L_; }
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
    void Release(int ref);
    void Drain();
    void Close();

private:
    lua_State* L_;  // the main thread; null once closed
    std::thread::id mainThread_;
    std::mutex pendingLock_;  // guards pending_ and, off the main thread, L_
    std::vector<int> pending_;
};

// What the bindings keep per Lua state: the bound classes, what was bound
// for the script author's reference, and the anchor.
// The state's extra space points at it.
class StateData {
public:
    explicit StateData(lua_State* L);
    ~StateData();
    StateData(const StateData&) = delete;
    StateData& operator=(const StateData&) = delete;

    static StateData& Of(lua_State* L);

    const ClassInfo* Find(std::type_index type) const;
    // The same for a dynamic type, remembered by its type_info's address.
    const ClassInfo* FindDynamic(const std::type_info& type) const;
    // The bound class of T; throws when T was never bound.
    template <class T>
    const ClassInfo& Get() const {
        const auto slot = static_cast<size_t>(detail::kClassSlot<T>);
        if (slot < bySlot_.size() && bySlot_[slot]) return *bySlot_[slot];
        return Remember(slot, typeid(T));
    }
    ClassInfo& Add(std::type_index type);

    // Whether any class's member look-ups were cached since the last
    // Forget: binding more members must drop them.
    bool membersCached = false;
    void Forget(lua_State* L);

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }
    Docs& docs() { return docs_; }
    const Docs& docs() const { return docs_; }

private:
    [[noreturn]] static const ClassInfo& Missing(std::type_index type);
    const ClassInfo& Remember(size_t slot, std::type_index type) const;

    std::shared_ptr<Anchor> anchor_;
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> classes_;
    mutable std::vector<const ClassInfo*> bySlot_;
    mutable std::unordered_map<const std::type_info*, const ClassInfo*> byTypeInfo_;
    Docs docs_;
};

}  // namespace lua
