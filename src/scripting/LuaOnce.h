#pragma once
#include <functional>
#include <memory>
#include <utility>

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
