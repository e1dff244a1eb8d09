#pragma once
#include <lua.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "scripting/lua/Callable.h"
#include "scripting/lua/Protect.h"
#include "scripting/lua/ScriptError.h"
#include "scripting/lua/Stack.h"
#include "scripting/lua/StateData.h"

namespace lua {

// A Lua value held from C++ through a registry reference. Copies share the
// reference; the last one releases it, on the main thread (from another thread
// the release waits for the state's next tick). Once the state is closed the
// reference reads as nil and releasing it does nothing.
class Reference {
public:
    Reference() = default;
    // References the value at idx; nil gives a null reference.
    Reference(lua_State* L, int idx);

    bool IsNull() const { return !handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // The main thread of the value's state; null for a null reference or a closed state.
    lua_State* state() const;
    // Pushes the value, or nil.
    void Push(lua_State* L) const;

protected:
    // The state to call into; null when there is nothing to call. Throws off the main thread.
    lua_State* CallState() const;

private:
    struct Handle {
        std::shared_ptr<Anchor> anchor;
        int ref;
        ~Handle() { anchor->Release(ref); }
    };
    std::shared_ptr<Handle> handle_;
};

namespace detail {
// Turns the value at the top into R; a value of the wrong kind is a ScriptError.
template <class R>
R Result(lua_State* L, const char* what) {
    static_assert(!std::is_same_v<R, std::string_view> && !std::is_same_v<R, const char*>,
                  "results must own their data");
    try {
        return Stack<R>::Check(L, lua_gettop(L));
    } catch (const ArgError& e) {
        throw ScriptError(std::string(what) + ": " + e.what());
    }
}
// t[k] for the table and key at the top, in protected mode (metamethods may run).
void ProtectedGet(lua_State* L);
// t[k] = v for the three values at the top, in protected mode.
void ProtectedSet(lua_State* L);
}  // namespace detail

// A Lua function held from C++. Calling a null function, or one whose state
// was closed, does nothing and answers R's default.
class Function : public Reference {
public:
    using Reference::Reference;

    template <class R = void, class... A>
    R Call(const A&... args) const {
        lua_State* L = CallState();
        if (!L) return R();
        StackGuard guard(L);
        Push(L);
        (lua::Push(L, args), ...);
        PCall(L, sizeof...(A), std::is_void_v<R> ? 0 : 1);
        if constexpr (!std::is_void_v<R>) return detail::Result<R>(L, "bad result of a Lua function");
    }
};

// A Lua table held from C++. Reads and writes go through metamethods, in
// protected mode; a null table reads as nil and ignores writes.
class Table : public Reference {
public:
    using Reference::Reference;

    template <class V, class K>
    V Get(const K& key) const {
        lua_State* L = CallState();
        if (!L) return V();
        StackGuard guard(L);
        Push(L);
        lua::Push(L, key);
        detail::ProtectedGet(L);
        return detail::Result<V>(L, "bad table field");
    }

    template <class K, class V>
    void Set(const K& key, const V& value) const {
        lua_State* L = CallState();
        if (!L) return;
        StackGuard guard(L);
        Push(L);
        lua::Push(L, key);
        lua::Push(L, value);
        detail::ProtectedSet(L);
    }
};

template <>
struct Stack<Function> {
    static void Push(lua_State* L, const Function& f) { f.Push(L); }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TFUNCTION || IsNil(L, idx); }
    static Function Check(lua_State* L, int idx) {
        if (!Is(L, idx)) ThrowExpected(L, idx, "function");
        return Function(L, idx);
    }
};

template <>
struct Stack<Table> {
    static void Push(lua_State* L, const Table& t) { t.Push(L); }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TTABLE || IsNil(L, idx); }
    static Table Check(lua_State* L, int idx) {
        if (!Is(L, idx)) ThrowExpected(L, idx, "table");
        return Table(L, idx);
    }
};

// Callbacks as std::function: a Lua function comes in wrapped (nil gives an
// empty one); a C++ function goes out as a Lua function.
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
    using F = std::function<R(A...)>;
    static void Push(lua_State* L, const F& f) {
        if (!f) return lua_pushnil(L);
        PushCallable(L, "function", MakeFunction(f));
    }
    static bool Is(lua_State* L, int idx) { return Stack<Function>::Is(L, idx); }
    static F Check(lua_State* L, int idx) {
        Function fn = Stack<Function>::Check(L, idx);
        if (fn.IsNull()) return {};
        return [fn](A... args) -> R { return fn.Call<R>(args...); };
    }
};

}  // namespace lua
