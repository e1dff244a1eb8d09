#include <lua.hpp>

#include <string_view>

#include "platform/addressables/Sprite.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaStaticProperty.h"
#include "scripting/lua/Bindings.h"

using namespace platform;

namespace {

// Readers of the frame time; plain C like the class table's metamethods.
template <float (*Read)()>
int PushSeconds(lua_State* L) {
    lua_pushnumber(L, Read());
    return 1;
}

int PushFrameCount(lua_State* L) {
    lua_pushinteger(L, Time::frameCount());
    return 1;
}

// __newindex of `Time`: `timeScale` is the one writable property; other names
// go on to the former __newindex (upvalue 1), which refuses the read-only ones.
int TimeNewIndex(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    if (lua_type(L, 2) == LUA_TSTRING && std::string_view(key) == "timeScale") {
        Time::set_timeScale(static_cast<float>(luaL_checknumber(L, 3)));
        return 0;
    }
    if (lua_isnil(L, lua_upvalueindex(1))) {
        lua_rawset(L, 1);
        return 0;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 3, 0);
    return 0;
}

void BindTime(lua_State* L) {
    lua::Class<Time>(L, "Time");
    // Seconds of the current frame; time scale 0 stops the scaled ones.
    luaprop::StaticProperty(L, "Time", "deltaTime", PushSeconds<&Time::deltaTime>);
    luaprop::StaticProperty(L, "Time", "unscaledDeltaTime", PushSeconds<&Time::unscaledDeltaTime>);
    luaprop::StaticProperty(L, "Time", "time", PushSeconds<&Time::time>);
    luaprop::StaticProperty(L, "Time", "unscaledTime", PushSeconds<&Time::unscaledTime>);
    luaprop::StaticProperty(L, "Time", "timeScale", PushSeconds<&Time::timeScale>);
    luaprop::StaticProperty(L, "Time", "frameCount", PushFrameCount);
    // Read from the engine's clock at the call, not at the frame's start.
    luaprop::StaticProperty(L, "Time", "realtimeSinceStartup", PushSeconds<&Time::realtimeSinceStartup>);

    lua_getglobal(L, "Time");
    lua_getmetatable(L, -1);
    lua_getfield(L, -1, "__newindex");
    lua_pushcclosure(L, TimeNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pop(L, 2);
}

}  // namespace

void LuaBindings::BindEngine(lua_State* L) {
    lua::Class<Object>(L, "Object")
        .Getter("name", [](Object& o) { return o.name(); })
        .Setter("name", [](Object& o, const std::string& n) { o.set_name(n); })
        .Method("GetInstanceID", &Object::GetInstanceID);

    lua::Class<GameObject, Object>(L, "GameObject")
        .Getter("transform", &GameObject::transform)
        .Getter("activeSelf", &GameObject::activeSelf)
        .Getter("activeInHierarchy", &GameObject::activeInHierarchy)
        .Method("SetActive", &GameObject::SetActive);

    lua::Class<Component, Object>(L, "Component")
        .Getter("gameObject", &Component::gameObject)
        .Getter("transform", &Component::transform);

    lua::Class<Behaviour, Component>(L, "Behaviour")
        .Getter("enabled", &Behaviour::enabled)
        .Setter("enabled", &Behaviour::set_enabled);

    lua::Class<Transform, Component>(L, "Transform")
        .Getter("localPosition", &Transform::localPosition)
        .Setter("localPosition", &Transform::set_localPosition)
        .Getter("localScale", &Transform::localScale)
        .Setter("localScale", &Transform::set_localScale)
        .Getter("position", &Transform::position)
        .Setter("position", &Transform::set_position)
        .Getter("parent", &Transform::parent)
        .Getter("childCount", &Transform::childCount)
        .Method("GetChild", &Transform::GetChild)
        .Method("SetParent", &Transform::SetParent)
        .Method("SetParent", [](Transform& t, Transform* parent) { t.SetParent(parent, true); });

    // Headless sprites have no pixels or size: they are told apart by name.
    lua::Class<Sprite, Object>(L, "Sprite");

    BindTime(L);
}
