#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "scripting/LuaCallback.h"
#include "scripting/lua/Reference.h"

// A script callback for a C++ handle that calls back at most once. The
// reference goes with the call, so a handle that keeps its callback does not
// keep the script's closure (and through it the handle) alive for good. An
// empty function for a nil callback.
template <class... A>
std::function<void(A...)> LuaOnce(lua::Function fn) {
    if (fn.IsNull()) return {};
    auto slot = std::make_shared<lua::Function>(std::move(fn));
    return [slot](A... args) {
        lua::Function f = std::move(*slot);
        f.Call(args...);
    };
}

// LuaOnce for a callback run from C++ later on (an asset or download
// completion): its error is logged through CallScript instead of thrown.
template <class... A>
std::function<void(A...)> LuaOnceLogged(lua::Function fn) {
    if (fn.IsNull()) return {};
    auto slot = std::make_shared<lua::Function>(std::move(fn));
    return [slot](A... args) {
        lua::Function f = std::move(*slot);
        if (!f.IsNull()) CallScript(f, args...);
    };
}
