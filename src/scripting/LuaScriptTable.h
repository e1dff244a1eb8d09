#pragma once
#include <lua.hpp>

#include <memory>
#include <string_view>

#include "platform/engine/Object.h"
#include "scripting/lua/Bindings.h"
#include "ui/IScriptTable.h"

// An engine object of any kind as the scripts receive it: as its most derived
// bound class, else as Component when it is one, else as Object. Without the
// Component step an unbound component kind would reach the scripts as a bare
// Object, and as a second userdata when it also went out as a component.
struct ScriptObject {
    platform::Object* object = nullptr;
};

template <>
struct lua::Stack<ScriptObject> {
    static void Push(lua_State* L, const ScriptObject& v);
    static bool Is(lua_State* L, int idx) { return Stack<platform::Object*>::Is(L, idx); }
    static ScriptObject Check(lua_State* L, int idx) { return {Stack<platform::Object*>::Check(L, idx)}; }
};

template <>
struct lua::LuaKind<ScriptObject> {
    static lua::TypeText Get() { return lua::detail::Nullable(lua::detail::ClassRef(typeid(platform::Object))); }
};

// A script's table as the UI fills it, over string and integer keys. Reads
// and writes run metamethods in protected mode (an error there is a
// ScriptError) on the thread that makes the call, so a script may fill its
// tables from a coroutine. Lives for the call that made it.
class LuaScriptTable : public IScriptTable {
public:
    // The table at idx of L's stack.
    LuaScriptTable(lua_State* L, int idx);

    std::unique_ptr<IScriptTable> GetTable(std::string_view name) override;
    std::unique_ptr<IScriptTable> GetTable(int index) override;
    // A value set as a component must be one: anything else throws std::invalid_argument.
    void Set(std::string_view name, platform::Object* value, bool asComponent) override;
    void Set(int index, platform::Object* value, bool asComponent) override;

private:
    template <class K>
    std::unique_ptr<IScriptTable> Get(const K& key);
    template <class K>
    void Put(const K& key, platform::Object* value, bool asComponent);

    lua_State* L_;
    lua::Table table_;
};
