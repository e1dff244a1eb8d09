#include "scripting/LuaBindings.h"
#include "scripting/lua/Bindings.h"

void LuaBindings::BindWidgets(lua_State* /*L*/) {}
