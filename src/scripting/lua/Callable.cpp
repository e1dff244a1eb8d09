/*
 * Turns C++ callables into Lua functions and chooses among those sharing a name. Each function is
 * a C closure whose upvalue 1 is a userdata owning the Overloads, so the set lives as long as a
 * function over it. AddOverload extends that set in place, and Dispatch runs the choice and the
 * call under RunGuarded.
 */
#include "scripting/lua/Callable.h"

#include <new>
#include <stdexcept>

namespace lua {

namespace {

int CollectOverloads(lua_State* L) {
    static_cast<Overloads*>(lua_touserdata(L, 1))->~Overloads();
    return 0;
}

// Arguments past the callable's own may be given only as nil.
bool ExtrasAreNil(lua_State* L, const Callable& c, int given) {
    for (int i = c.Arity() + 1; i <= given; ++i)
        if (!lua_isnil(L, i)) return false;
    return true;
}

const Callable* Pick(lua_State* L, const Overloads& set) {
    int given = lua_gettop(L);
    if (set.list.size() == 1) {
        // One candidate: its own argument checks give the precise error.
        const Callable& only = *set.list.front();
        detail::CheckExtrasAreNil(L, set, only.Arity());
        return &only;
    }
    for (auto& c : set.list)
        if (c->Arity() == given && c->Matches(L)) return c.get();
    // Addition order decides here, not closeness: with one argument given and matching callables
    // of arity 3 and 2 added in that order, the first wins.
    for (auto& c : set.list)
        if (c->Arity() > given && c->Matches(L)) return c.get();
    for (auto& c : set.list)
        if (c->Arity() < given && ExtrasAreNil(L, *c, given) && c->Matches(L)) return c.get();
    std::string types;
    for (int i = 1; i <= given; ++i) types += std::string(i > 1 ? ", " : "") + luaL_typename(L, i);
    throw std::runtime_error("no overload of '" + set.name + "' takes (" + types + ")");
}

int Body(lua_State* L, void* ctx) {
    const auto& set = *static_cast<const Overloads*>(ctx);
    return Pick(L, set)->Invoke(L);
}

// A function pushed by PushCallable: a C closure over an Overloads userdata.
bool IsBound(lua_State* L, int idx) {
    // AddOverload casts the upvalue to Overloads, so a C closure from elsewhere must be told
    // apart; having CollectOverloads as the userdata's __gc is the proof.
    if (!lua_iscfunction(L, idx) || !lua_getupvalue(L, idx, 1)) return false;
    bool bound = false;
    if (lua_type(L, -1) == LUA_TUSERDATA && lua_getmetatable(L, -1)) {
        lua_getfield(L, -1, "__gc");
        bound = lua_tocfunction(L, -1) == CollectOverloads;
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
    return bound;
}

}  // namespace

namespace detail {

void CheckExtrasAreNil(lua_State* L, const Overloads& set, int arity) {
    int given = lua_gettop(L);
    // Nils are skipped but still counted: for arity 1, the arguments (1, nil, 2) fail at the third
    // and report "expected 1, got 3".
    for (int i = arity + 1; i <= given; ++i)
        if (!lua_isnil(L, i))
            throw std::runtime_error("too many arguments to '" + set.name + "' (expected " +
                                     std::to_string(arity) + ", got " + std::to_string(given) + ")");
}

}  // namespace detail

int Dispatch(lua_State* L) {
    const auto* set = static_cast<const Overloads*>(lua_touserdata(L, lua_upvalueindex(1)));
    int n = RunGuarded(L, Body, const_cast<Overloads*>(set), set->name.c_str());
    // A negative count means an error to raise. Only a pointer and an int live in this frame, so
    // lua_error skips no destructor.
    return n >= 0 ? n : lua_error(L);
}

void PushCallable(lua_State* L, std::string name, std::unique_ptr<Callable> c) {
    auto* set = new (lua_newuserdatauv(L, sizeof(Overloads), 0)) Overloads{std::move(name), {}};
    set->list.push_back(std::move(c));
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, CollectOverloads);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_CFunction direct = set->list.front()->Direct();
    lua_pushcclosure(L, direct ? direct : Dispatch, 1);
}

void AddOverload(lua_State* L, int table, const char* key, std::string name, std::unique_ptr<Callable> c) {
    // The pushes below would shift a relative index such as the -1 that Def passes.
    table = lua_absindex(L, table);
    lua_pushstring(L, key);
    if (lua_rawget(L, table) == LUA_TFUNCTION && IsBound(L, -1)) {
        lua_getupvalue(L, -1, 1);
        auto& list = static_cast<Overloads*>(lua_touserdata(L, -1))->list;
        // A script may have saved the earlier function elsewhere. Marking the first callable as
        // shared sends a direct function from it through Dispatch, where it sees the longer list
        // too.
        list.front()->Shared();
        list.push_back(std::move(c));
        // More than one now: the name needs the overload choice.
        lua_pushstring(L, key);
        // Puts the key below the userdata, so the closure takes the userdata as its upvalue and
        // rawset finds key and function in order.
        lua_insert(L, -2);
        lua_pushcclosure(L, Dispatch, 1);
        lua_rawset(L, table);
        lua_pop(L, 1);
        return;
    }
    lua_pop(L, 1);
    lua_pushstring(L, key);
    PushCallable(L, std::move(name), std::move(c));
    lua_rawset(L, table);
}

}  // namespace lua
