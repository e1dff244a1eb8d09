#include "scripting/LuaBindings.h"
#include "scripting/lua/Bindings.h"

void LuaBindings::BindControlsFacade(lua_State* /*L*/) {}
