#pragma once
#include <lua.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "scripting/lua/Protect.h"

namespace lua {

// How a C++ type crosses into Lua and back. Push leaves one value on the
// stack; Check reads the argument at idx or throws ArgError; Is tells whether
// Check would accept it, for choosing between overloads. A missing argument
// reads as nil, and nil is null: it is accepted wherever a C++ value can be
// empty (pointers, strings, lists, callbacks, optionals) and as false.
template <class T>
struct Stack;

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

inline bool IsNil(lua_State* L, int idx) { return lua_type(L, idx) <= LUA_TNIL; }

template <>
struct Stack<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TBOOLEAN || IsNil(L, idx); }
    static bool Check(lua_State* L, int idx) {
        int type = lua_type(L, idx);
        if (type == LUA_TBOOLEAN) return lua_toboolean(L, idx);
        if (type <= LUA_TNIL) return false;
        ThrowExpected(L, idx, "boolean");
    }
};

// Integers stay integers; a float argument is taken only when it is whole.
template <Integer T>
struct Stack<T> {
    static void Push(lua_State* L, T v) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(lua_Integer)) {
            if (!std::in_range<lua_Integer>(v)) return lua_pushnumber(L, static_cast<lua_Number>(v));
        }
        lua_pushinteger(L, static_cast<lua_Integer>(v));
    }
    static bool Is(lua_State* L, int idx) {
        int ok = 0;
        return lua_type(L, idx) == LUA_TNUMBER && (lua_tointegerx(L, idx, &ok), ok);
    }
    // Small enough to inline into every thunk: the errors are made out of line.
    [[gnu::always_inline]] static T Check(lua_State* L, int idx) {
        int ok = 0;
        lua_Integer v = lua_type(L, idx) == LUA_TNUMBER ? lua_tointegerx(L, idx, &ok) : 0;
        if (!ok || !std::in_range<T>(v)) [[unlikely]]
            ThrowBadInteger(L, idx, ok != 0);
        return static_cast<T>(v);
    }
};

template <std::floating_point T>
struct Stack<T> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TNUMBER; }
    [[gnu::always_inline]] static T Check(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TNUMBER) [[unlikely]]
            ThrowExpected(L, idx, "number");
        return static_cast<T>(lua_tonumber(L, idx));
    }
};

// Enumerations cross as their integers.
template <class T>
    requires std::is_enum_v<T>
struct Stack<T> {
    using U = std::underlying_type_t<T>;
    static void Push(lua_State* L, T v) { Stack<U>::Push(L, static_cast<U>(v)); }
    static bool Is(lua_State* L, int idx) { return Stack<U>::Is(L, idx); }
    static T Check(lua_State* L, int idx) { return static_cast<T>(Stack<U>::Check(L, idx)); }
};

// Strings are byte strings; numbers are not taken for strings.
template <>
struct Stack<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING || IsNil(L, idx); }
    // One type look-up: the common case is a string.
    static std::string_view Check(lua_State* L, int idx) {
        int type = lua_type(L, idx);
        if (type == LUA_TSTRING) {
            size_t len = 0;
            const char* s = lua_tolstring(L, idx, &len);
            return {s, len};
        }
        if (type <= LUA_TNIL) return {};
        ThrowExpected(L, idx, "string");
    }
};

template <>
struct Stack<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static bool Is(lua_State* L, int idx) { return Stack<std::string_view>::Is(L, idx); }
    static std::string Check(lua_State* L, int idx) { return std::string(Stack<std::string_view>::Check(L, idx)); }
};

template <>
struct Stack<const char*> {
    static void Push(lua_State* L, const char* v) { v ? (void)lua_pushstring(L, v) : lua_pushnil(L); }
    static bool Is(lua_State* L, int idx) { return Stack<std::string_view>::Is(L, idx); }
    static const char* Check(lua_State* L, int idx) { return Stack<std::string_view>::Check(L, idx).data(); }
};

template <>
struct Stack<std::nullptr_t> {
    static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
    static bool Is(lua_State* L, int idx) { return IsNil(L, idx); }
    static std::nullptr_t Check(lua_State* L, int idx) {
        if (!Is(L, idx)) ThrowExpected(L, idx, "nil");
        return nullptr;
    }
};

template <class T>
struct Stack<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) { v ? Stack<T>::Push(L, *v) : lua_pushnil(L); }
    static bool Is(lua_State* L, int idx) { return IsNil(L, idx) || Stack<T>::Is(L, idx); }
    static std::optional<T> Check(lua_State* L, int idx) {
        if (IsNil(L, idx)) return std::nullopt;
        return Stack<T>::Check(L, idx);
    }
};

// Lists are 1-based tables, copied each way.
template <class T>
struct Stack<std::vector<T>> {
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (size_t i = 0; i < v.size(); ++i) {
            Stack<T>::Push(L, v[i]);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
    }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TTABLE || IsNil(L, idx); }
    static std::vector<T> Check(lua_State* L, int idx) {
        std::vector<T> out;
        if (IsNil(L, idx)) return out;
        if (lua_type(L, idx) != LUA_TTABLE) ThrowExpected(L, idx, "list");
        idx = lua_absindex(L, idx);
        lua_Unsigned n = lua_rawlen(L, idx);
        out.reserve(n);
        for (lua_Unsigned i = 1; i <= n; ++i) {
            lua_rawgeti(L, idx, static_cast<lua_Integer>(i));
            try {
                out.push_back(Stack<T>::Check(L, lua_gettop(L)));
            } catch (const ArgError& e) {
                lua_pop(L, 1);
                throw ArgError(idx, "item " + std::to_string(i) + ": " + e.what());
            }
            lua_pop(L, 1);
        }
        return out;
    }
};

// Byte buffers cross as Lua strings, not as lists of numbers.
template <>
struct Stack<std::vector<uint8_t>> {
    static void Push(lua_State* L, const std::vector<uint8_t>& v) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    }
    static bool Is(lua_State* L, int idx) { return Stack<std::string_view>::Is(L, idx); }
    static std::vector<uint8_t> Check(lua_State* L, int idx) {
        std::string_view s = Stack<std::string_view>::Check(L, idx);
        return {s.begin(), s.end()};
    }
};

// An argument of any kind, read by the callee from the stack itself.
struct Arg {
    lua_State* L;
    int index;
};

template <>
struct Stack<Arg> {
    static bool Is(lua_State*, int) { return true; }
    static Arg Check(lua_State* L, int idx) { return {L, lua_absindex(L, idx)}; }
};

template <class T>
void Push(lua_State* L, const T& v) {
    if constexpr (std::is_array_v<T>)
        Stack<const char*>::Push(L, v);  // a string literal
    else
        Stack<T>::Push(L, v);
}

}  // namespace lua
