#pragma once
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "framework/EzDebug.h"
#include "scripting/lua/Reference.h"
#include "scripting/lua/ScriptError.h"

// A script callback that C++ runs later, from a frame, a tween or an SDK
// completion: an error in it is logged with the Lua traceback and goes no
// further into the caller. An empty function for a nil callback.
template <class... A>
std::function<void(A...)> LuaCallback(lua::Function fn) {
    if (fn.IsNull()) return {};
    return [fn = std::move(fn)](A... args) {
        try {
            fn.Call(args...);
        } catch (const ScriptError& e) {
            EzDebug::LogError(e.traceback().empty() ? std::string(e.what())
                                                    : e.what() + ("\n" + e.traceback()));
        } catch (const std::exception& e) {
            EzDebug::LogException(e);
        }
    };
}
