#include "scripting/LuaGameApi.h"

#include "game/response/QoroResponse.h"
#include "scripting/lua/Box.h"

namespace {

// The collector sees only a response's box, not the records it keeps alive:
// every kBatch responses it is told of a KiB more for each, so a dropped
// response goes within a few young collections. Told per batch: a step
// after every response cost more than the rest of handing it over.
constexpr int kBatch = 32;
constexpr int kBatchKiB = kBatch;

// (self, args...) -> self[name](self, args...), the name its upvalue: the
// function a response goes to, with its name made once.
int CallNamed(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    const int type = lua_gettable(L, 1);
    if (type != LUA_TFUNCTION) {
        if (type == LUA_TNIL) return luaL_error(L, "no such function %s", lua_tostring(L, lua_upvalueindex(1)));
        return luaL_error(L, "bad table field: function expected, got %s", lua_typename(L, type));
    }
    lua_insert(L, 1);  // f, self, args...
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// (self, name, args...) -> self[name](self, args...).
int LookUpAndCall(lua_State* L) {
    lua_pushvalue(L, 2);
    const int type = lua_gettable(L, 1);
    if (type == LUA_TNIL) {
        lua_pushfstring(L, "no such function %s", lua_tostring(L, 2));
        return lua_error(L);
    }
    if (type != LUA_TFUNCTION) {
        lua_pushfstring(L, "bad table field: function expected, got %s", lua_typename(L, type));
        return lua_error(L);
    }
    lua_insert(L, 1);  // f, self, name, args...
    lua_remove(L, 3);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

}  // namespace

LuaGameApi::LuaGameApi(lua::Table table) : _table(std::move(table)) {
    if (lua_State* L = _table.state()) {
        lua_pushcfunction(L, LookUpAndCall);
        _callMember = lua::Function(L, -1);
        lua_pushliteral(L, "HandleResponse");
        lua_pushcclosure(L, CallNamed, 1);
        _handleResponse = lua::Function(L, -1);
        lua_pop(L, 2);
    }
}

template <class R, class... A>
R LuaGameApi::CallMember(const char* name, const A&... args) const {
    if (!_callMember.state()) throw ScriptError(std::string("no such function ") + name);
    return _callMember.Call<R>(_table, name, args...);
}

void LuaGameApi::HandleResponse(const std::shared_ptr<QoroGame::QoroResponse>& response) {
    // Each response is new to the scripts: its box skips the identity cache.
    if (!_handleResponse.state()) throw ScriptError("no such function HandleResponse");
    _handleResponse.Call<void>(_table, lua::Fresh<QoroGame::QoroResponse>{response});
    if (++_handed % kBatch == 0) lua_gc(_table.state(), LUA_GCSTEP, kBatchKiB);
}

std::optional<int> LuaGameApi::GetConstInt(int id) {
    return CallMember<std::optional<int>>("GetConstInt", id);
}

std::optional<float> LuaGameApi::GetConstFloat(int id) {
    return CallMember<std::optional<float>>("GetConstFloat", id);
}

std::string LuaGameApi::GetConstString(int id) {
    return CallMember<std::string>("GetConstString", id);
}
