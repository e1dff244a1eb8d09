#pragma once

struct lua_State;

// Binds the script items (`LuaItem`) and the script lists (`LuaLoopList`,
// `LuaSimpleList`) to a state made by LuaEnv; needs BindUi first.
void BindLists(lua_State* L);
