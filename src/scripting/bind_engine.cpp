/*
 * Binds the scene object classes, from Object down to Transform and Sprite, and the frame clock as
 * the table Time. A base is bound before the classes that name it, and a derived class lists just
 * what it adds. Time consists of static getters, with one exception made by hand: TimeNewIndex
 * replaces the metatable's __newindex to accept timeScale and passes other names on.
 */
#include <lua.hpp>

#include <string_view>

#include "platform/addressables/Sprite.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "scripting/LuaBindings.h"
#include "scripting/lua/Bindings.h"
#include "scripting/lua/StateData.h"

using namespace platform;

namespace {

// __newindex of `Time`: `timeScale` is the one writable property; other names
// go on to the former __newindex (upvalue 1), which refuses the read-only ones.
int TimeNewIndex(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    if (lua_type(L, 2) == LUA_TSTRING && std::string_view(key) == "timeScale") {
        // luaL_checknumber raises a Lua error for a value that can't be read as a number, so a bad
        // assignment leaves the scale unchanged.
        Time::set_timeScale(static_cast<float>(luaL_checknumber(L, 3)));
        return 0;
    }
    // Without a former handler the assignment is done raw; an ordinary one would come back to this
    // function and recurse.
    if (lua_isnil(L, lua_upvalueindex(1))) {
        lua_rawset(L, 1);
        return 0;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    // lua_call expects the function below its three arguments, so the handler is moved under
    // table, key and value.
    lua_insert(L, 1);
    lua_call(L, 3, 0);
    return 0;
}

void BindTime(lua_State* L) {
    lua::Class<Time>(L, "Time")
        .StaticGetter("deltaTime", &Time::deltaTime, "seconds of the current frame, scaled")
        .StaticGetter("unscaledDeltaTime", &Time::unscaledDeltaTime, "seconds of the current frame")
        .StaticGetter("time", &Time::time, "scaled seconds since the start, at the frame's start")
        .StaticGetter("unscaledTime", &Time::unscaledTime, "seconds since the start, at the frame's start")
        .StaticGetter("timeScale", &Time::timeScale, "how fast scaled time runs; 0 stops it")
        .StaticGetter("frameCount", &Time::frameCount, "frames begun since the start")
        .StaticGetter("realtimeSinceStartup", &Time::realtimeSinceStartup,
                      "seconds since the start, read at the call");

    // Needs the class bound above, since the metatable is taken from the global Time. The stack
    // grows to Time, metatable, former handler; the closure takes the handler as its upvalue and
    // replaces it, setfield consumes the closure, and the pop removes the other two.
    lua_getglobal(L, "Time");
    lua_getmetatable(L, -1);
    lua_getfield(L, -1, "__newindex");
    lua_pushcclosure(L, TimeNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pop(L, 2);
    // The reference shows what TimeNewIndex lets scripts write.
    for (lua::MemberDoc& m : lua::StateData::Of(L).docs().classes.at("Time").members)
        if (m.name == "timeScale") m.write = m.read;
}

}  // namespace

void LuaBindings::BindEngine(lua_State* L) {
    lua::Class<Object>(L, "Object")
        .Getter("name", [](Object& o) { return o.name(); })
        .Setter("name", [](Object& o, const std::string& n) { o.set_name(n); })
        .Method<&Object::GetInstanceID>("GetInstanceID");

    lua::Class<GameObject, Object>(L, "GameObject")
        .Getter<&GameObject::transform>("transform")
        .Getter<&GameObject::activeSelf>("activeSelf")
        .Getter<&GameObject::activeInHierarchy>("activeInHierarchy")
        .Method<&GameObject::SetActive>("SetActive");

    lua::Class<Component, Object>(L, "Component")
        .Getter<&Component::gameObject>("gameObject")
        .Getter<&Component::transform>("transform");

    lua::Class<Behaviour, Component>(L, "Behaviour")
        .Getter<&Behaviour::enabled>("enabled")
        .Setter<&Behaviour::set_enabled>("enabled");

    // SetParent is registered twice: the member itself with both arguments, and a form with the
    // parent alone that passes true as the second.
    lua::Class<Transform, Component>(L, "Transform")
        .Getter<&Transform::localPosition>("localPosition")
        .Setter<&Transform::set_localPosition>("localPosition")
        .Getter<&Transform::localScale>("localScale")
        .Setter<&Transform::set_localScale>("localScale")
        .Getter<&Transform::position>("position")
        .Setter<&Transform::set_position>("position")
        .Getter<&Transform::parent>("parent")
        .Getter<&Transform::childCount>("childCount")
        .Method<&Transform::GetChild>("GetChild")
        .Method<&Transform::SetParent>("SetParent")
        .Method("SetParent", [](Transform& t, Transform* parent) { t.SetParent(parent, true); });

    // Headless sprites have no pixels or size: they are told apart by name.
    lua::Class<Sprite, Object>(L, "Sprite");

    BindTime(L);
}
