#pragma once
#include <lua.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/engine/Object.h"
#include "scripting/lua/Stack.h"
#include "scripting/lua/StateData.h"

namespace lua {

// The userdata behind an instance of a bound class. An engine object is held
// weakly through its liveness cell and reads as null once destroyed; a record
// is held by a shared pointer and lives as long as Lua or C++ holds it.
struct Box {
    const ClassInfo* cls;
    void* ptr;  // the instance, as a pointer to cls's class
    std::shared_ptr<platform::ObjectCell> cell;
    std::shared_ptr<void> owner;

    bool alive() const { return !cell || cell->object; }
};

// Field of every bound class's instance metatable: marks our userdata.
extern const char kBoxMarker;

// Pushes the instance; the same instance pushed again gives the same userdata
// while Lua still holds it, so identity and table keys work.
void PushBox(lua_State* L, const ClassInfo& cls, void* ptr, std::shared_ptr<platform::ObjectCell> cell,
             std::shared_ptr<void> owner);
// The box at idx, or null when the value is not an instance of a bound class.
Box* ToBox(lua_State* L, int idx);
// The box's instance as a pointer to `target` (the box's class or one of its
// bases), or null when it is neither.
void* Cast(const Box& box, const ClassInfo& target);
// True for nil and for a destroyed engine object.
bool IsNull(lua_State* L, int idx);
// A userdata's __gc.
int CollectBox(lua_State* L);

namespace detail {

// The most derived bound class of p, and p as a pointer to it.
template <class T>
std::pair<const ClassInfo*, void*> Resolve(lua_State* L, T* p) {
    using Bare = std::remove_cv_t<T>;
    const StateData& data = StateData::Of(L);
    if constexpr (std::is_polymorphic_v<Bare>) {
        if (const ClassInfo* dyn = data.Find(typeid(*p)))
            return {dyn, const_cast<void*>(dynamic_cast<const volatile void*>(p))};
    }
    return {&data.Get<Bare>(), const_cast<Bare*>(p)};
}

template <class T>
T* Unbox(lua_State* L, int idx, Box*& box) {
    const ClassInfo& target = StateData::Of(L).Get<std::remove_cv_t<T>>();
    box = ToBox(L, idx);
    void* p = box ? Cast(*box, target) : nullptr;
    if (!p) ThrowExpected(L, idx, target.name);
    return static_cast<T*>(p);
}

}  // namespace detail

// The instance a method is called on; a destroyed object raises an error.
template <class T>
T& CheckSelf(lua_State* L, int idx) {
    Box* box = nullptr;
    T* p = detail::Unbox<T>(L, idx, box);
    if (!box->alive()) throw std::runtime_error("attempt to use a destroyed " + box->cls->name);
    return *p;
}

template <class T>
bool IsInstance(lua_State* L, int idx) {
    Box* box = ToBox(L, idx);
    return box && Cast(*box, StateData::Of(L).Get<std::remove_cv_t<T>>());
}

// Engine objects by pointer. Records may be passed in by pointer (borrowed for
// the call) but go out only as shared pointers.
template <class T>
    requires std::is_class_v<T>
struct Stack<T*> {
    static void Push(lua_State* L, T* p) {
        static_assert(std::is_base_of_v<platform::Object, T>, "records cross as std::shared_ptr");
        if (!p || p->IsDestroyed()) return lua_pushnil(L);
        auto [cls, ptr] = detail::Resolve(L, p);
        PushBox(L, *cls, ptr, p->Cell(), nullptr);
    }
    static bool Is(lua_State* L, int idx) { return IsNil(L, idx) || IsInstance<T>(L, idx); }
    static T* Check(lua_State* L, int idx) {
        if (IsNil(L, idx)) return nullptr;
        Box* box = nullptr;
        T* p = detail::Unbox<T>(L, idx, box);
        return box->alive() ? p : nullptr;
    }
};

template <class T>
struct Stack<platform::Ref<T>> {
    static void Push(lua_State* L, const platform::Ref<T>& r) { Stack<T*>::Push(L, r.get()); }
    static bool Is(lua_State* L, int idx) { return Stack<T*>::Is(L, idx); }
    static platform::Ref<T> Check(lua_State* L, int idx) { return Stack<T*>::Check(L, idx); }
};

template <class T>
struct Stack<std::shared_ptr<T>> {
    static void Push(lua_State* L, const std::shared_ptr<T>& sp) {
        if (!sp) return lua_pushnil(L);
        auto [cls, ptr] = detail::Resolve(L, sp.get());
        PushBox(L, *cls, ptr, nullptr, std::const_pointer_cast<std::remove_cv_t<T>>(sp));
    }
    static bool Is(lua_State* L, int idx) {
        Box* box = ToBox(L, idx);
        return IsNil(L, idx) || (box && box->owner && IsInstance<T>(L, idx));
    }
    static std::shared_ptr<T> Check(lua_State* L, int idx) {
        if (IsNil(L, idx)) return nullptr;
        Box* box = nullptr;
        T* p = detail::Unbox<T>(L, idx, box);
        if (!box->owner) ThrowExpected(L, idx, "record");
        return std::shared_ptr<T>(box->owner, p);
    }
};

}  // namespace lua
