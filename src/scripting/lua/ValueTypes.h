#pragma once
#include <lua.hpp>

#include <array>
#include <utility>

#include "platform/engine/Math.h"
#include "scripting/lua/Stack.h"

namespace lua {

// The engine's small value types cross by value, as userdata with their
// fields (x/y/z/w or r/g/b/a) readable and writable by name.
template <class T>
struct ValueFields;

template <>
struct ValueFields<platform::Vector2> {
    static constexpr const char* name = "Vector2";
    static constexpr std::array fields{std::pair{"x", &platform::Vector2::x}, std::pair{"y", &platform::Vector2::y}};
};
template <>
struct ValueFields<platform::Vector3> {
    static constexpr const char* name = "Vector3";
    static constexpr std::array fields{std::pair{"x", &platform::Vector3::x}, std::pair{"y", &platform::Vector3::y},
                                       std::pair{"z", &platform::Vector3::z}};
};
template <>
struct ValueFields<platform::Vector4> {
    static constexpr const char* name = "Vector4";
    static constexpr std::array fields{std::pair{"x", &platform::Vector4::x}, std::pair{"y", &platform::Vector4::y},
                                       std::pair{"z", &platform::Vector4::z}, std::pair{"w", &platform::Vector4::w}};
};
template <>
struct ValueFields<platform::Color> {
    static constexpr const char* name = "Color";
    static constexpr std::array fields{std::pair{"r", &platform::Color::r}, std::pair{"g", &platform::Color::g},
                                       std::pair{"b", &platform::Color::b}, std::pair{"a", &platform::Color::a}};
};

template <class T>
concept ValueType = requires { ValueFields<T>::name; };

template <ValueType T>
struct Stack<T> {
    static void Push(lua_State* L, const T& v) {
        *static_cast<T*>(lua_newuserdatauv(L, sizeof(T), 0)) = v;
        luaL_setmetatable(L, ValueFields<T>::name);
    }
    static bool Is(lua_State* L, int idx) { return luaL_testudata(L, idx, ValueFields<T>::name) != nullptr; }
    static T Check(lua_State* L, int idx) {
        const void* p = luaL_testudata(L, idx, ValueFields<T>::name);
        if (!p) ThrowExpected(L, idx, ValueFields<T>::name);
        return *static_cast<const T*>(p);
    }
};

// Makes the value types' metatables and their global tables, each with a
// constructor `New` taking the fields in order (missing ones keep their defaults).
void RegisterValueTypes(lua_State* L);

}  // namespace lua
