#pragma once
// Everything a binding file needs: the value conversions, classes, callables,
// references and the environment.
#include "scripting/lua/Box.h"
#include "scripting/lua/Callable.h"
#include "scripting/lua/Class.h"
#include "scripting/lua/LuaEnv.h"
#include "scripting/lua/Protect.h"
#include "scripting/lua/Reference.h"
#include "scripting/lua/ScriptError.h"
#include "scripting/lua/Stack.h"
#include "scripting/lua/ValueTypes.h"
