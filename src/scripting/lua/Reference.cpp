/*
 * Keeps Lua values alive from C++ through registry slots, and reads and writes table fields so
 * that a Lua error arrives as a C++ exception. The slot number is paired with the state's anchor,
 * which is asked for the state before each use.
 */
#include "scripting/lua/Reference.h"

namespace lua {

Reference::Reference(lua_State* L, int idx) {
    if (IsNil(L, idx)) return;
    // luaL_ref pops what it stores, so a copy is pushed and the caller's stack stays as it was.
    lua_pushvalue(L, idx);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    // An aggregate: not every compiler lets make_shared build one from its members.
    handle_ = std::shared_ptr<Handle>(new Handle{StateData::Of(L).anchor(), ref});
}

lua_State* Reference::state() const { return handle_ ? handle_->anchor->state() : nullptr; }

void Reference::Push(lua_State* L) const {
    if (state())
        lua_rawgeti(L, LUA_REGISTRYINDEX, handle_->ref);
    else
        lua_pushnil(L);
}

lua_State* Reference::CallState() const {
    // A null reference answers before the thread check, so it never throws.
    if (!handle_) return nullptr;
    if (!handle_->anchor->OnMainThread()) throw std::logic_error("Lua is reached from the main thread only");
    return handle_->anchor->state();
}

namespace detail {

namespace {
int Get(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}
int Set(lua_State* L) {
    lua_settable(L, 1);
    return 0;
}
}  // namespace

void ProtectedGet(lua_State* L) {
    lua_pushcfunction(L, Get);
    // Table, key becomes Get, table, key, so Get finds the table at index 1.
    lua_insert(L, -3);
    PCall(L, 2, 1);
}

void ProtectedSet(lua_State* L) {
    lua_pushcfunction(L, Set);
    lua_insert(L, -4);
    PCall(L, 3, 0);
}

}  // namespace detail

}  // namespace lua
