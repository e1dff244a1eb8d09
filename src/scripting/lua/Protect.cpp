/*
 * Carries error text across the border between C++ and Lua. Towards Lua, RunGuarded catches what
 * the body throws, KeepError turns it into a per-thread string and PushKeptError puts that on the
 * Lua stack. Towards C++, PCall runs the call under the Traceback handler, which leaves the stack
 * trace in the registry for PCall to throw with the message.
 */
#include "scripting/lua/Protect.h"

#include "scripting/lua/ScriptError.h"

namespace lua {

namespace {

// The message of the error being raised. Kept outside the guarded frame so
// that the longjmp of lua_error leaves no C++ object behind.
thread_local std::string t_error;

const char* const kTracebackKey = "qoro.traceback";

// Message handler: turns the error into text and keeps the traceback aside.
int Traceback(lua_State* L) {
    // The result of __tostring stays on the stack, which keeps msg valid until it is pushed again
    // below.
    const char* msg = nullptr;
    if (lua_type(L, 1) == LUA_TSTRING || lua_type(L, 1) == LUA_TNUMBER)
        msg = lua_tostring(L, 1);
    else if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING)
        msg = lua_tostring(L, -1);
    else
        msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    // Level 1 leaves this handler itself out of the trace.
    luaL_traceback(L, L, msg, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, kTracebackKey);
    lua_pushstring(L, msg);
    return 1;
}

}  // namespace

void ThrowExpected(lua_State* L, int idx, const std::string& expected) {
    const char* got = lua_type(L, idx) == LUA_TNONE ? "no value" : luaL_typename(L, idx);
    throw ArgError(idx, expected + " expected, got " + got);
}

void ThrowBadInteger(lua_State* L, int idx, bool wasInteger) {
    // For a uint8_t parameter, 1.5 gives "integer expected, got number" and 300 gives "integer out
    // of range".
    if (!wasInteger) ThrowExpected(L, idx, "integer");
    throw ArgError(idx, "integer out of range");
}

int RunGuarded(lua_State* L, int (*body)(lua_State*, void*), void* ctx, const char* name) noexcept {
    try {
        return body(L, ctx);
    } catch (...) {
        detail::KeepError(L, name);
    }
    return detail::PushKeptError(L);
}

void detail::KeepError(lua_State* L, const char* name) noexcept {
    try {
        // Rethrowing sorts the exception by type. ArgError must be caught first, being a
        // std::exception too.
        throw;
    } catch (const ArgError& e) {
        lua_Debug ar;
        // Level 0 is the running C function; when Lua knows no name for it, the message says '?'.
        if (!name && lua_getstack(L, 0, &ar) && lua_getinfo(L, "n", &ar)) name = ar.name;
        t_error = "bad argument #" + std::to_string(e.index()) + " to '" + (name ? name : "?") + "' (" +
                  e.what() + ")";
    } catch (const std::exception& e) {
        t_error = e.what();
    } catch (...) {
        t_error = "unknown C++ exception";
    }
}

int detail::PushKeptError(lua_State* L) {
    luaL_where(L, 1);
    lua_pushlstring(L, t_error.data(), t_error.size());
    lua_concat(L, 2);
    return -1;
}

std::string ErrorText(lua_State* L, int idx) {
    if (lua_type(L, idx) == LUA_TSTRING || lua_type(L, idx) == LUA_TNUMBER) {
        size_t len = 0;
        const char* s = lua_tolstring(L, idx, &len);
        return std::string(s, len);
    }
    return std::string("(error object is a ") + luaL_typename(L, idx) + " value)";
}

void PCall(lua_State* L, int nargs, int nresults) {
    // With the function in slot 3 and two arguments, the top is 5 and base is 3. The handler takes
    // slot 3 and the function moves to 4; removing the handler afterwards leaves the results from
    // slot 3 on.
    int base = lua_gettop(L) - nargs;  // the function's slot
    lua_pushcfunction(L, Traceback);
    lua_insert(L, base);
    int status = lua_pcall(L, nargs, nresults, base);
    if (status == LUA_OK) {
        lua_remove(L, base);
        return;
    }
    std::string message = ErrorText(L, -1);
    std::string traceback;
    if (lua_getfield(L, LUA_REGISTRYINDEX, kTracebackKey) == LUA_TSTRING) traceback = lua_tostring(L, -1);
    // Cleared so that a later error that skips the handler, such as running out of memory, doesn't
    // report this trace.
    lua_pushnil(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kTracebackKey);
    lua_settop(L, base - 1);
    throw ScriptError(message, traceback);
}

}  // namespace lua
