#pragma once
#include <string>

#include "scripting/lua/Bindings.h"

// The value of a Lua expression, as T.
template <class T>
T Eval(LuaEnv& env, const std::string& expr) {
    env.DoString("__result = " + expr);
    return env.Global<T>("__result");
}

// The error message of running `code`, or "" when it ran.
inline std::string ErrorOf(LuaEnv& env, const std::string& code) {
    try {
        env.DoString(code);
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "";
}
