#pragma once
#include <lua.hpp>

#include <string>

// The script author's reference of everything bound into the state (classes
// with their statics, methods and properties, global functions and constant
// tables), as Markdown. The same bindings always give the same text.
std::string WriteScriptReference(lua_State* L);
