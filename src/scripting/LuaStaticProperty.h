#pragma once
#include <lua.hpp>

// `Class.name` read without a call, as a computed value of the class table
// (a singleton's `theInstance`, a class-wide setting). Writing it is an error.
// The C functions below are plain C: no C++ object lives while Lua may raise.
namespace luaprop {

// __index of the class table. Upvalues: the property's name, its reader, the
// table's former __index (its inherited statics).
inline int Index(lua_State* L) {
    if (lua_rawequal(L, 2, lua_upvalueindex(1))) {
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_call(L, 0, 1);
        return 1;
    }
    switch (lua_type(L, lua_upvalueindex(3))) {
        case LUA_TTABLE:
            lua_pushvalue(L, 2);
            lua_gettable(L, lua_upvalueindex(3));
            return 1;
        case LUA_TFUNCTION:
            lua_pushvalue(L, lua_upvalueindex(3));
            lua_pushvalue(L, 1);
            lua_pushvalue(L, 2);
            lua_call(L, 2, 1);
            return 1;
        default:
            lua_pushnil(L);
            return 1;
    }
}

// __newindex of the class table. Upvalues: the property's name, the former __newindex.
inline int NewIndex(lua_State* L) {
    if (lua_rawequal(L, 2, lua_upvalueindex(1)))
        return luaL_error(L, "'%s' is read-only", lua_tostring(L, lua_upvalueindex(1)));
    if (lua_isnil(L, lua_upvalueindex(2))) {
        lua_rawset(L, 1);
        return 0;
    }
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 1);
    lua_call(L, 3, 0);
    return 0;
}

// Adds the read-only property `name` to the global class table `cls`;
// `read` pushes its value. Several properties may be added to one class.
inline void StaticProperty(lua_State* L, const char* cls, const char* name, lua_CFunction read) {
    lua_getglobal(L, cls);
    if (!lua_getmetatable(L, -1)) {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setmetatable(L, -3);
    }
    lua_pushstring(L, name);
    lua_pushcfunction(L, read);
    lua_getfield(L, -3, "__index");
    lua_pushcclosure(L, Index, 3);
    lua_setfield(L, -2, "__index");
    lua_pushstring(L, name);
    lua_getfield(L, -2, "__newindex");
    lua_pushcclosure(L, NewIndex, 2);
    lua_setfield(L, -2, "__newindex");
    lua_pop(L, 2);
}

}  // namespace luaprop
