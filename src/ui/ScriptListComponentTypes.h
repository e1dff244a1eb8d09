#pragma once

// Registers the template kinds of the script items and script lists:
// "LuaItem", "LuaLoopList", "LuaSimpleList" (also as injection values).
void RegisterScriptListComponentTypes();
