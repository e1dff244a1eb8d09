#pragma once

struct lua_State;

// Binds the view layers (`ViewLocator`), views (`DlgView`), the injector
// (`LuaInjector`, `Injection`) and the engine types they hand out to a state
// made by LuaEnv.
void BindUi(lua_State* L);
