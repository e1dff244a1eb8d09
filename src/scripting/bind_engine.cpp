#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scripting/LuaBindings.h"
#include "scripting/lua/Bindings.h"

using namespace platform;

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
}
