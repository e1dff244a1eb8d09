/*
 * Lets the UI read nested script tables and store engine objects in them. The public overloads for
 * string and integer keys share two templates, Get and Put, which work on the Lua stack through
 * protected access. Put wraps the value in ScriptObject, whose Push picks the class the script
 * sees.
 */
#include "scripting/LuaScriptTable.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/Component.h"

using platform::Component;
using platform::Object;

void lua::Stack<ScriptObject>::Push(lua_State* L, const ScriptObject& v) {
    Object* o = v.object;
    // typeid gives the object's dynamic type. If that exact type has no binding, a component is
    // pushed as Component; a bound type or a non-component goes through Object below.
    if (o && !StateData::Of(L).Find(typeid(*o)))
        if (auto* c = dynamic_cast<Component*>(o)) return Stack<Component*>::Push(L, c);
    Stack<Object*>::Push(L, o);
}

LuaScriptTable::LuaScriptTable(lua_State* L, int idx) : L_(L), table_(L, idx) {}

std::unique_ptr<IScriptTable> LuaScriptTable::GetTable(std::string_view name) { return Get(name); }
std::unique_ptr<IScriptTable> LuaScriptTable::GetTable(int index) { return Get(index); }

void LuaScriptTable::Set(std::string_view name, Object* value, bool asComponent) {
    Put(name, value, asComponent);
}
void LuaScriptTable::Set(int index, Object* value, bool asComponent) {
    Put(index, value, asComponent);
}

template <class K>
std::unique_ptr<IScriptTable> LuaScriptTable::Get(const K& key) {
    lua::StackGuard guard(L_);
    table_.Push(L_);
    lua::Push(L_, key);
    lua::detail::ProtectedGet(L_);
    // A missing key and a value of another type both give null. A table is wrapped while it is
    // still on the stack, before the guard is released.
    if (!lua_istable(L_, -1)) return nullptr;
    return std::make_unique<LuaScriptTable>(L_, -1);
}

template <class K>
void LuaScriptTable::Put(const K& key, Object* value, bool asComponent) {
    // Null passes even with asComponent. The check comes before the stack is touched, so a refused
    // value leaves the script's table unchanged.
    if (value && asComponent && !dynamic_cast<Component*>(value)) {
        std::string name;
        if constexpr (std::is_integral_v<K>)
            name = std::to_string(key);
        else
            name = key;
        throw std::invalid_argument("\"" + name + "\": " + value->name() + " is not a component");
    }
    lua::StackGuard guard(L_);
    table_.Push(L_);
    lua::Push(L_, key);
    lua::Push(L_, ScriptObject{value});
    lua::detail::ProtectedSet(L_);
}
