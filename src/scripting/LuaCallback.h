#pragma once
#include <exception>
#include <functional>
#include <utility>

#include "framework/EzDebug.h"
#include "scripting/lua/Reference.h"
#include "scripting/lua/ScriptError.h"

// Logs what a script callback threw: a script's error with the Lua traceback
// as its stack, anything else as an exception.
inline void LogScriptFailure(const std::exception& e) {
    if (const auto* s = dynamic_cast<const ScriptError*>(&e))
        EzDebug::LogScriptError(s->what(), s->traceback());
    else
        EzDebug::LogException(e);
}

// Runs a script callback on behalf of C++ (a frame, a tween, an SDK
// completion): an error in it is logged, with the Lua traceback as its stack,
// and goes no further into the caller.
template <class... A>
void CallScript(const lua::Function& fn, const A&... args) {
    try {
        fn.Call(args...);
    } catch (const std::exception& e) {
        LogScriptFailure(e);
    }
}

// A script callback that C++ runs later, through CallScript. An empty
// function for a nil callback.
template <class... A>
std::function<void(A...)> LuaCallback(lua::Function fn) {
    if (fn.IsNull()) return {};
    return [fn = std::move(fn)](A... args) { CallScript(fn, args...); };
}
