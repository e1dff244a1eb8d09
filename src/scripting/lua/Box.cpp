#include "scripting/lua/Box.h"

#include <new>

namespace lua {

const char kBoxMarker = 0;

namespace {
const char kCacheKey = 0;  // registry: weak-valued table of live boxes
}

void PushBox(lua_State* L, const ClassInfo& cls, void* ptr, std::shared_ptr<platform::ObjectCell> cell,
             std::shared_ptr<void> owner) {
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
        if (cached->cls == &cls && cached->ptr == ptr) {
            lua_remove(L, -2);
            return;
        }
    }
    lua_pop(L, 1);
    void* mem = lua_newuserdatauv(L, sizeof(Box), 0);
    new (mem) Box{&cls, ptr, std::move(cell), std::move(owner)};
    lua_rawgetp(L, LUA_REGISTRYINDEX, &cls);  // the class's instance metatable
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, key);
    lua_remove(L, -2);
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
        if (c->parent) p = c->toParent(p);
    }
    return nullptr;
}

bool IsNull(lua_State* L, int idx) {
    if (IsNil(L, idx)) return true;
    const Box* box = ToBox(L, idx);
    return box && !box->alive();
}

int CollectBox(lua_State* L) {
    static_cast<Box*>(lua_touserdata(L, 1))->~Box();
    return 0;
}

}  // namespace lua
