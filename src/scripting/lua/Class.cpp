#include "scripting/lua/Class.h"

#include <stdexcept>
#include <string>

#include "scripting/LuaStaticProperty.h"
#include "scripting/lua/Box.h"

namespace lua::detail {

namespace {

const char kSlotKeys[4] = {};  // instance metatable fields: the class's member tables

const void* SlotKey(Slot s) { return &kSlotKeys[static_cast<int>(s)]; }

const char kResolvedKey = 0;  // registry: the list of every class's table of resolved members

// A getter bound once, called without a Lua call; self alone on the stack.
int CallGetter(lua_State* L, const Overloads& set, const Box& self) {
    try {
        return set.list.front()->InvokeOn(L, self);
    } catch (...) {
        KeepError(L, set.name.c_str());
    }
    PushKeptError(L);
    return lua_error(L);
}

// The member `key` (at 2) found through the class tables and their bases,
// remembered in the class's table of resolved members (upvalue 3) as the
// method itself, the getter's Overloads (a light userdata) when it has one
// callable, or {getter} otherwise. Leaves that value, or nil, on top.
int Resolve(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_gettable(L, lua_upvalueindex(1)) == LUA_TNIL) {
        lua_pop(L, 1);
        lua_pushvalue(L, 2);
        if (lua_gettable(L, lua_upvalueindex(2)) == LUA_TNIL) return LUA_TNIL;  // unknown names are not kept
        const Overloads* one = nullptr;
        if (lua_getupvalue(L, -1, 1) && lua_type(L, -1) == LUA_TUSERDATA)
            one = static_cast<const Overloads*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        if (one && one->list.size() == 1) {
            lua_pop(L, 1);
            lua_pushlightuserdata(L, const_cast<Overloads*>(one));
        } else {
            lua_createtable(L, 1, 0);
            lua_insert(L, -2);
            lua_rawseti(L, -2, 1);
        }
    }
    if (lua_type(L, 2) == LUA_TSTRING) {
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -2);
        lua_rawset(L, lua_upvalueindex(3));
        StateData::Of(L).membersCached = true;
    }
    return lua_type(L, -1);
}

// obj.key: a method, else a getter's value, else nil. The metamethods are
// reached only through our instances' metatables, which scripts cannot get.
int Index(lua_State* L) {
    const Box* box = static_cast<const Box*>(lua_touserdata(L, 1));
    if (!box->alive()) return luaL_error(L, "attempt to index a destroyed %s", box->cls->name.c_str());
    lua_settop(L, 2);
    lua_pushvalue(L, 2);
    int type = lua_rawget(L, lua_upvalueindex(3));
    if (type == LUA_TNIL) {
        lua_pop(L, 1);
        type = Resolve(L);
    }
    switch (type) {
        case LUA_TLIGHTUSERDATA: {
            const auto* set = static_cast<const Overloads*>(lua_touserdata(L, -1));
            lua_settop(L, 1);
            return CallGetter(L, *set, *box);
        }
        case LUA_TTABLE:
            lua_rawgeti(L, -1, 1);
            lua_pushvalue(L, 1);
            lua_call(L, 1, 1);
            return 1;
        default:
            return 1;  // a method, or nil
    }
}

// obj.key = value: through a setter only.
int NewIndex(lua_State* L) {
    const Box* box = ToBox(L, 1);
    if (!box) luaL_typeerror(L, 1, "instance");
    if (!box->alive()) luaL_error(L, "attempt to index a destroyed %s", box->cls->name.c_str());
    lua_pushvalue(L, 2);
    if (lua_gettable(L, lua_upvalueindex(1)) == LUA_TNIL)
        return luaL_error(L, "%s has no writable field '%s'", box->cls->name.c_str(), luaL_tolstring(L, 2, nullptr));
    ForgetLists(L, 1);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
}

// Binding a member after a look-up was remembered: forget every class's.
void ForgetResolved(lua_State* L) {
    StateData& data = StateData::Of(L);
    if (!data.membersCached) return;
    data.membersCached = false;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kResolvedKey);
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = 1; i <= n; ++i) {
        lua_rawgeti(L, -1, i);
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            lua_pop(L, 1);
            lua_pushvalue(L, -1);
            lua_pushnil(L);
            lua_rawset(L, -4);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

int ToString(lua_State* L) {
    const Box* box = ToBox(L, 1);
    if (!box || !box->alive())
        lua_pushliteral(L, "null");
    else
        lua_pushfstring(L, "%s: %p", box->cls->name.c_str(), box->ptr);
    return 1;
}

// A new table whose missing keys are looked up in the parent's table of the slot.
void NewSlotTable(lua_State* L, const ClassInfo* parent, Slot slot) {
    lua_newtable(L);
    if (!parent) return;
    lua_createtable(L, 0, 1);
    lua_rawgetp(L, LUA_REGISTRYINDEX, parent);
    lua_rawgetp(L, -1, SlotKey(slot));
    lua_remove(L, -2);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
}

}  // namespace

const ClassInfo& OpenClass(lua_State* L, std::type_index type, const char* name, const std::type_info* base,
                           void* (*toParent)(void*), bool isObject) {
    StateData& data = StateData::Of(L);
    if (const ClassInfo* known = data.Find(type)) return *known;
    const ClassInfo* parent = base ? data.Find(*base) : nullptr;
    if (base && !parent) throw std::logic_error(std::string("bind the base class of ") + name + " first");

    ClassInfo& cls = data.Add(type);
    cls.name = name;
    cls.parent = parent;
    cls.toParent = toParent;
    cls.isObject = isObject;

    lua_newtable(L);  // the instance metatable
    int mt = lua_gettop(L);
    for (Slot s : {Slot::Statics, Slot::Methods, Slot::Getters, Slot::Setters}) {
        NewSlotTable(L, parent, s);
        if (s == Slot::Statics) {
            lua_pushvalue(L, -1);
            lua_setglobal(L, name);
        }
        lua_rawsetp(L, mt, SlotKey(s));
    }
    lua_rawgetp(L, mt, SlotKey(Slot::Methods));
    lua_rawgetp(L, mt, SlotKey(Slot::Getters));
    lua_newtable(L);  // the members resolved so far
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kResolvedKey) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kResolvedKey);
    }
    lua_pushvalue(L, -2);
    lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
    lua_pop(L, 1);
    lua_pushcclosure(L, Index, 3);
    lua_setfield(L, mt, "__index");
    lua_rawgetp(L, mt, SlotKey(Slot::Setters));
    lua_pushcclosure(L, NewIndex, 1);
    lua_setfield(L, mt, "__newindex");
    lua_pushcfunction(L, CollectBox);
    lua_setfield(L, mt, "__gc");
    lua_pushcfunction(L, ToString);
    lua_setfield(L, mt, "__tostring");
    lua_pushcfunction(L, BoxesEqual);
    lua_setfield(L, mt, "__eq");
    lua_pushstring(L, name);
    lua_setfield(L, mt, "__name");
    lua_pushboolean(L, false);  // scripts cannot reach the metamethods
    lua_setfield(L, mt, "__metatable");
    lua_pushboolean(L, true);
    lua_rawsetp(L, mt, &kBoxMarker);
    lua_pushvalue(L, mt);
    cls.metatable = luaL_ref(L, LUA_REGISTRYINDEX);  // an array index: read for every box made
    lua_rawsetp(L, LUA_REGISTRYINDEX, &cls);
    return cls;
}

void AddMember(lua_State* L, const ClassInfo& cls, Slot slot, const char* key, std::unique_ptr<Callable> c) {
    ForgetResolved(L);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &cls);
    lua_rawgetp(L, -1, SlotKey(slot));
    AddOverload(L, -1, key, cls.name + (slot == Slot::Statics ? "." : ":") + key, std::move(c));
    lua_pop(L, 2);
}

void SetStatic(lua_State* L, const ClassInfo& cls, const char* key) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &cls);
    lua_rawgetp(L, -1, SlotKey(Slot::Statics));
    lua_rotate(L, -3, -1);  // the value on top, above the statics
    lua_setfield(L, -2, key);
    lua_pop(L, 2);
}

void AddStaticGetter(lua_State* L, const ClassInfo& cls, const char* key, std::unique_ptr<Callable> get) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &cls);
    lua_rawgetp(L, -1, SlotKey(Slot::Statics));
    if (!lua_getmetatable(L, -1)) {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setmetatable(L, -3);
    }
    // The statics table's lookups go to the getter first, then to what they reached before.
    lua_pushstring(L, key);
    PushCallable(L, cls.name + "." + key, std::move(get));
    lua_getfield(L, -3, "__index");
    lua_pushcclosure(L, luaprop::Index, 3);
    lua_setfield(L, -2, "__index");
    lua_pushstring(L, key);
    lua_getfield(L, -2, "__newindex");
    lua_pushcclosure(L, luaprop::NewIndex, 2);
    lua_setfield(L, -2, "__newindex");
    lua_pop(L, 3);
}

}  // namespace lua::detail

namespace lua {

void Constants(lua_State* L, const char* name,
               std::initializer_list<std::pair<const char*, lua_Integer>> values, const char* note) {
    ConstantsDoc& doc = StateData::Of(L).docs().constants[name];
    doc.values.assign(values.begin(), values.end());
    if (note) doc.note = note;
    lua_createtable(L, 0, static_cast<int>(values.size()));
    for (const auto& [key, value] : values) {
        lua_pushinteger(L, value);
        lua_setfield(L, -2, key);
    }
    lua_setglobal(L, name);
}

}  // namespace lua
