/*
 * Wraps C++ instances as Lua userdata and reads them back. PushBox looks in a registry table of
 * live boxes first, while PushFreshBox builds one directly; both attach the class's metatable,
 * whose marker field ToBox checks. Cast then climbs the class chain to the type a caller wants.
 */
#include "scripting/lua/Box.h"

#include <new>

namespace lua {

const char kBoxMarker = 0;

namespace {
const char kCacheKey = 0;  // registry: weak-valued table of live boxes
}

void PushBox(lua_State* L, const ClassInfo& cls, void* ptr, std::shared_ptr<platform::ObjectCell> cell,
             std::shared_ptr<void> owner) {
    // The cell's address identifies an engine object; a record, pushed without a cell, goes by its
    // own address.
    void* key = cell ? static_cast<void*>(cell.get()) : ptr;
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kCacheKey) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_createtable(L, 0, 1);
        lua_pushliteral(L, "v");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kCacheKey);
    }
    if (lua_rawgetp(L, -1, key) == LUA_TUSERDATA) {
        const Box* cached = static_cast<const Box*>(lua_touserdata(L, -1));
        // An address alone can be ambiguous: a record and its first member may start at the same
        // byte. A differing class or pointer falls through to a new box, which then replaces this
        // entry.
        if (cached->cls == &cls && cached->ptr == ptr) {
            lua_remove(L, -2);
            return;
        }
    }
    lua_pop(L, 1);
    // A record's user value holds the lists it caches (PushRecordList).
    void* mem = lua_newuserdatauv(L, sizeof(Box), owner ? 1 : 0);
    new (mem) Box{&cls, ptr, std::move(cell), std::move(owner), nullptr};
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, key);
    lua_remove(L, -2);
}

void PushFreshBox(lua_State* L, const ClassInfo& cls, void* ptr, std::shared_ptr<void> owner) {
    void* mem = lua_newuserdatauv(L, sizeof(Box), 1);
    new (mem) Box{&cls, ptr, nullptr, std::move(owner), nullptr};
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
    lua_setmetatable(L, -2);
}

bool PushCachedList(lua_State* L, int self, const void* key, size_t size) {
    const Box* box = static_cast<const Box*>(lua_touserdata(L, self));
    if (box->listKey != key) return false;
    // A table that a script has lengthened, say from 3 items to 4, no longer matches, so the
    // caller builds it again.
    if (lua_getiuservalue(L, self, 1) == LUA_TTABLE && lua_rawlen(L, -1) == size) return true;
    lua_pop(L, 1);
    return false;
}

void CacheList(lua_State* L, int self, const void* key) {
    Box* box = static_cast<Box*>(lua_touserdata(L, self));
    if (!box->owner) return;  // an engine object: no user value
    // Setting the user value pops it, so a copy goes in. The push shifts relative indices, so
    // `self` must be absolute.
    lua_pushvalue(L, -1);
    lua_setiuservalue(L, self, 1);
    box->listKey = key;
}

void ForgetLists(lua_State* L, int self) {
    Box* box = static_cast<Box*>(lua_touserdata(L, self));
    if (!box->listKey) return;
    box->listKey = nullptr;
    lua_pushnil(L);
    lua_setiuservalue(L, self, 1);
}

Box* ToBox(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx)) return nullptr;
    bool ours = lua_rawgetp(L, -1, &kBoxMarker) != LUA_TNIL;
    lua_pop(L, 2);
    return ours ? static_cast<Box*>(lua_touserdata(L, idx)) : nullptr;
}

void* Cast(const Box& box, const ClassInfo& target) {
    void* p = box.ptr;
    for (const ClassInfo* c = box.cls; c; c = c->parent) {
        if (c == &target) return p;
        // A base may sit at another offset, so the pointer is adjusted at each step up.
        if (c->parent) p = c->toParent(p);
    }
    return nullptr;
}

bool IsNull(lua_State* L, int idx) {
    if (IsNil(L, idx)) return true;
    const Box* box = ToBox(L, idx);
    return box && !box->alive();
}

int BoxesEqual(lua_State* L) {
    const Box* a = ToBox(L, 1);
    const Box* b = ToBox(L, 2);
    auto key = [](const Box* box) -> const void* { return box->cell ? static_cast<const void*>(box->cell.get()) : box->ptr; };
    lua_pushboolean(L, a && b && a->cls == b->cls && key(a) == key(b));
    return 1;
}

int CollectBox(lua_State* L) {
    // Only the destructor runs, dropping the shared pointers; Lua frees the memory itself.
    static_cast<Box*>(lua_touserdata(L, 1))->~Box();
    return 0;
}

}  // namespace lua
