#include "scripting/LuaBindings.h"
#include "scripting/lua/Bindings.h"

void LuaBindings::BindUiFacade(lua_State* /*L*/) {}
