/*
 * Gives Lua the value types: for each one a metatable kept in the registry under its name, and a
 * global table that holds New. One set of templates serves all of them, driven by the member
 * pointers in ValueFields, whose order also fixes the order of New's arguments and of the printed
 * text. The state needs its StateData before registration, because Document fetches it.
 */
#include "scripting/lua/ValueTypes.h"

#include "scripting/lua/StateData.h"

#include <cstring>
#include <string>

namespace lua {

namespace {

// Compares the key with each listed name and returns a pointer into v itself, so reading and
// writing share one look-up. Null means there is no such field.
template <class T>
float* FieldOf(T& v, const char* key) {
    for (auto& [name, member] : ValueFields<T>::fields)
        if (std::strcmp(name, key) == 0) return &(v.*member);
    return nullptr;
}

// Plain C functions without C++ locals, so their Lua errors are safe.
template <class T>
int Index(lua_State* L) {
    T* v = static_cast<T*>(lua_touserdata(L, 1));
    const char* key = lua_tostring(L, 2);
    float* f = key && lua_type(L, 2) == LUA_TSTRING ? FieldOf(*v, key) : nullptr;
    // An unknown field reads as nil, whereas NewIndex raises an error for it.
    f ? lua_pushnumber(L, *f) : lua_pushnil(L);
    return 1;
}

template <class T>
int NewIndex(lua_State* L) {
    T* v = static_cast<T*>(lua_touserdata(L, 1));
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : nullptr;
    float* f = key ? FieldOf(*v, key) : nullptr;
    if (!f) return luaL_error(L, "%s has no field '%s'", ValueFields<T>::name, key ? key : luaL_typename(L, 2));
    *f = static_cast<float>(luaL_checknumber(L, 3));
    return 0;
}

template <class T>
int ToString(lua_State* L) {
    T* v = static_cast<T*>(lua_touserdata(L, 1));
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    luaL_addchar(&b, '(');
    bool first = true;
    for (auto& field : ValueFields<T>::fields) {
        if (!first) luaL_addstring(&b, ", ");
        first = false;
        lua_pushnumber(L, v->*field.second);
        // Takes the number off the stack, as the buffer needs. A Vector2 holding 1 and 2 prints as
        // (1.0, 2.0).
        luaL_addvalue(&b);
    }
    luaL_addchar(&b, ')');
    luaL_pushresult(&b);
    return 1;
}

template <class T>
int Equal(lua_State* L) {
    // Lua calls __eq when either operand has it, so both are tested. A userdata of another type
    // compares unequal.
    const void* a = luaL_testudata(L, 1, ValueFields<T>::name);
    const void* b = luaL_testudata(L, 2, ValueFields<T>::name);
    lua_pushboolean(L, a && b && *static_cast<const T*>(a) == *static_cast<const T*>(b));
    return 1;
}

template <class T>
int New(lua_State* L) {
    T v{};
    int i = 1;
    for (auto& field : ValueFields<T>::fields) {
        if (!lua_isnoneornil(L, i)) v.*field.second = static_cast<float>(luaL_checknumber(L, i));
        // Counts skipped arguments too: Vector3.New(1, nil, 3) sets x and z and leaves y at its
        // default.
        ++i;
    }
    *static_cast<T*>(lua_newuserdatauv(L, sizeof(T), 0)) = v;
    luaL_setmetatable(L, ValueFields<T>::name);
    return 1;
}

// The type's constructor and fields, for the script author's reference.
template <class T>
void Document(lua_State* L) {
    ClassDoc& doc = StateData::Of(L).docs().Class(ValueFields<T>::name, "");
    Signature make;
    make.results.push_back({ValueFields<T>::name, {}});
    make.note = "(fields in order) -> a new value; missing fields keep their defaults";
    for (auto& field : ValueFields<T>::fields) {
        make.args.push_back({"number?", {}});
        MemberDoc& m = doc.Member(MemberDoc::Kind::Property, field.first, "");
        m.read = m.write = TypeText{"number", {}};
    }
    doc.Member(MemberDoc::Kind::Static, "New", "").overloads.push_back(make);
}

template <class T>
void Register(lua_State* L) {
    // The metatable has no __gc, so Lua frees the memory without running a destructor.
    static_assert(std::is_trivially_destructible_v<T>);
    Document<T>(L);
    luaL_newmetatable(L, ValueFields<T>::name);
    const luaL_Reg meta[] = {{"__index", Index<T>},
                             {"__newindex", NewIndex<T>},
                             {"__tostring", ToString<T>},
                             {"__eq", Equal<T>},
                             {nullptr, nullptr}};
    luaL_setfuncs(L, meta, 0);
    lua_pop(L, 1);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, New<T>);
    lua_setfield(L, -2, "New");
    lua_setglobal(L, ValueFields<T>::name);
}

}  // namespace

void RegisterValueTypes(lua_State* L) {
    Register<platform::Vector2>(L);
    Register<platform::Vector3>(L);
    Register<platform::Vector4>(L);
    Register<platform::Color>(L);
}

}  // namespace lua
