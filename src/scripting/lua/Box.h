#pragma once
#include <lua.hpp>

#include <memory>
#include <optional>
#include <vector>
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
    const void* listKey = nullptr;  // the field whose list a record's user value holds

    bool alive() const { return !cell || cell->object; }
};

// Field of every bound class's instance metatable: marks our userdata.
extern const char kBoxMarker;

// Pushes the instance; the same instance pushed again gives the same userdata
// while Lua still holds it, so identity and table keys work.
void PushBox(lua_State* L, const ClassInfo& cls, void* ptr, std::shared_ptr<platform::ObjectCell> cell,
             std::shared_ptr<void> owner);
// Pushes a record as a new userdata, outside that cache: for a record handed
// over once (a response) or kept in a list cached by its parent, where a
// look-up would always miss. `==` still finds two boxes of one record equal.
void PushFreshBox(lua_State* L, const ClassInfo& cls, void* ptr, std::shared_ptr<void> owner);
// The record list of the field `key` cached by the record box at `self`,
// pushed when it is there and still has `size` items. A box caches the
// list of the last field read: a walk reads one or two list fields a record.
bool PushCachedList(lua_State* L, int self, const void* key, size_t size);
// Caches the table on top (left there) as the list of the field `key`.
void CacheList(lua_State* L, int self, const void* key);
// Drops the list the record box at `self` cached, as when a field is written.
void ForgetLists(lua_State* L, int self);
// The box at idx, or null when the value is not an instance of a bound class.
Box* ToBox(lua_State* L, int idx);
// The box's instance as a pointer to `target` (the box's class or one of its
// bases), or null when it is neither.
void* Cast(const Box& box, const ClassInfo& target);
// True for nil and for a destroyed engine object.
bool IsNull(lua_State* L, int idx);
// A userdata's __gc.
int CollectBox(lua_State* L);
// The instances' __eq: the same object or record.
int BoxesEqual(lua_State* L);

namespace detail {

// The most derived bound class of p, and p as a pointer to it.
template <class T>
std::pair<const ClassInfo*, void*> Resolve(lua_State* L, T* p) {
    using Bare = std::remove_cv_t<T>;
    const StateData& data = StateData::Of(L);
    if constexpr (std::is_polymorphic_v<Bare>) {
        if (const ClassInfo* dyn = data.FindDynamic(typeid(*p)))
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

// A record handed over once, or made for the read (a copy): pushed by PushFreshBox.
template <class T>
struct Fresh {
    std::shared_ptr<T> record;
};

template <class T>
struct Stack<Fresh<T>> {
    static void Push(lua_State* L, const Fresh<T>& f) {
        if (!f.record) return lua_pushnil(L);
        auto [cls, ptr] = detail::Resolve(L, f.record.get());
        PushFreshBox(L, *cls, ptr, std::const_pointer_cast<std::remove_cv_t<T>>(f.record));
    }
};

// A list of records read from a field of the record at stack index 1 (a
// getter's self): made once per box, each item a fresh box, and given again
// while the C++ list keeps its length, so a walk over a response tree makes
// each record's box once. Writing any field of the record drops its lists.
template <class E>
void PushRecordList(lua_State* L, const std::vector<std::shared_ptr<E>>* list) {
    if (!list) return lua_pushnil(L);
    if (PushCachedList(L, 1, list, list->size())) return;
    lua_createtable(L, static_cast<int>(list->size()), 0);
    lua_Integer i = 0;
    for (const std::shared_ptr<E>& item : *list) {
        ++i;
        if (!item) continue;
        auto [cls, ptr] = detail::Resolve(L, item.get());
        PushFreshBox(L, *cls, ptr, std::const_pointer_cast<std::remove_cv_t<E>>(item));
        lua_rawseti(L, -2, i);
    }
    CacheList(L, 1, list);
}

namespace detail {
template <class M>
struct RecordListOf {
    static constexpr bool kIs = false;
};
template <class E>
    requires(!std::is_base_of_v<platform::Object, E>)
struct RecordListOf<std::vector<std::shared_ptr<E>>> {
    static constexpr bool kIs = true;
    static const std::vector<std::shared_ptr<E>>* Of(const std::vector<std::shared_ptr<E>>& m) { return &m; }
};
template <class E>
    requires(!std::is_base_of_v<platform::Object, E>)
struct RecordListOf<std::optional<std::vector<std::shared_ptr<E>>>> {
    static constexpr bool kIs = true;
    static const std::vector<std::shared_ptr<E>>* Of(const std::optional<std::vector<std::shared_ptr<E>>>& m) {
        return m ? &*m : nullptr;
    }
};
template <class M>
struct RecordOf {
    static constexpr bool kIs = false;
};
template <class E>
    requires(!std::is_base_of_v<platform::Object, E>)
struct RecordOf<std::shared_ptr<E>> {
    static constexpr bool kIs = true;
    using Item = E;
};
}  // namespace detail

// A result the callee pushed itself.
struct Pushed {};
template <>
struct Stack<Pushed> {
    static void Push(lua_State*, Pushed) {}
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
