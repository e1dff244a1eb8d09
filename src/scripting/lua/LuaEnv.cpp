#include "scripting/lua/LuaEnv.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "scripting/lua/ValueTypes.h"

namespace {

// Instructions between a coroutine's looks at a pending stop.
constexpr int kStopCheckEvery = 1000;

// The main states of the live environments, where a stop request puts the
// stop hook: fixed slots, so that a signal handler reaches them without a
// lock or an allocation. Between requests the main states run without a hook,
// which would cost every instruction a detour.
std::atomic<lua_State*> g_mainStates[16];

void StopHook(lua_State* L, lua_Debug*);

bool IsWatchedMain(lua_State* L) {
    for (auto& slot : g_mainStates)
        if (slot.load(std::memory_order_relaxed) == L) return true;
    return false;
}

void HookMainStates() noexcept {
    for (auto& slot : g_mainStates)
        if (lua_State* L = slot.load(std::memory_order_acquire)) lua_sethook(L, StopHook, LUA_MASKCOUNT, 1);
}

// Ends a script that runs while the program is asked to stop, so that an
// endless loop cannot keep the host from its quit. Once it has fired, it looks
// at every instruction of the running thread and the main one, so a script
// that catches the error stops at its next step. The quit itself (the engine
// quitting, the scripts' Exit) runs undisturbed. A coroutine keeps looking
// every kStopCheckEvery instructions: a request reaches only the main states,
// and the coroutine may be the one looping.
void StopHook(lua_State* L, lua_Debug*) {
    const platform::Engine* engine = platform::Engine::Current();
    if (!platform::Application::stopRequested() || (engine && engine->hasQuit())) {
        bool main = lua_pushthread(L) == 1;
        lua_pop(L, 1);
        if (main && IsWatchedMain(L))
            lua_sethook(L, nullptr, 0, 0);
        else if (lua_gethookcount(L) != kStopCheckEvery)
            lua_sethook(L, StopHook, LUA_MASKCOUNT, kStopCheckEvery);
        return;
    }
    lua_sethook(L, StopHook, LUA_MASKCOUNT, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_sethook(lua_tothread(L, -1), StopHook, LUA_MASKCOUNT, 1);
    lua_pop(L, 1);
    luaL_error(L, "the program is quitting");
}

// coroutine.create and coroutine.wrap, whose coroutines look for a pending stop.
int WatchedCoroutine(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);  // the error names this function, not the one it calls
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    lua_State* co = lua_tothread(L, -1);
    if (!co && lua_getupvalue(L, -1, 1)) {  // wrap's function holds its coroutine
        co = lua_tothread(L, -1);
        lua_pop(L, 1);
    }
    if (co) lua_sethook(co, StopHook, LUA_MASKCOUNT, kStopCheckEvery);
    return 1;
}

// `load` forced to text mode: the caller's mode argument is replaced by "t".
int LoadText(lua_State* L) {
    int n = lua_gettop(L);
    for (; n < 3; ++n) lua_pushnil(L);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    return lua_gettop(L);
}

void Require(lua_State* L, const char* name, lua_CFunction open) {
    luaL_requiref(L, name, open, 1);
    lua_pop(L, 1);
}

std::atomic<long long> g_memoryLimit{LuaEnv::kDefaultMemoryLimit};

}  // namespace

void LuaEnv::SetMemoryLimit(long long bytes) {
    g_memoryLimit = bytes > 0 ? bytes : kDefaultMemoryLimit;
}

long long LuaEnv::MemoryLimit() {
    return g_memoryLimit;
}

// The standard allocator, counting: a block that would take the state past
// its limit is refused, and Lua raises "not enough memory" (after a full
// collection has tried to make room). Freeing and shrinking always succeed.
void* LuaEnv::Allocate(void* ud, void* ptr, size_t osize, size_t nsize) noexcept {
    auto& memory = *static_cast<Memory*>(ud);
    const size_t old = ptr ? osize : 0;  // without a block, osize tells its kind
    if (nsize == 0) {
        std::free(ptr);
        memory.used -= old;
        return nullptr;
    }
    if (nsize > old && nsize - old > memory.limit - std::min(memory.used, memory.limit)) return nullptr;
    void* block = std::realloc(ptr, nsize);
    if (!block) return nullptr;
    memory.used = memory.used - old + nsize;
    return block;
}

LuaEnv::LuaEnv() : L_(luaL_newstate()) {
    if (!L_) throw std::bad_alloc();
    // The standard allocator made the state; its blocks are counted from here on.
    memory_.limit = static_cast<size_t>(g_memoryLimit.load());
    memory_.used = static_cast<size_t>(lua_gc(L_, LUA_GCCOUNT, 0)) * 1024 +
                   static_cast<size_t>(lua_gc(L_, LUA_GCCOUNTB, 0));
    lua_setallocf(L_, &LuaEnv::Allocate, &memory_);
    data_ = std::make_unique<lua::StateData>(L_);
    OpenLibraries();
    lua::RegisterValueTypes(L_);
    platform::Application::SetStopListener(HookMainStates);
    bool watched = false;
    for (auto& slot : g_mainStates) {
        lua_State* none = nullptr;
        if ((watched = slot.compare_exchange_strong(none, L_))) break;
    }
    if (!watched)  // no slot left: this state looks for itself
        lua_sethook(L_, StopHook, LUA_MASKCOUNT, kStopCheckEvery);
    else if (platform::Application::stopRequested())
        lua_sethook(L_, StopHook, LUA_MASKCOUNT, 1);
    KeepGenerational();
}

// Most script garbage dies young (the boxes of the game's responses, the
// tables of one call), and the boxes keep native memory alive that the
// collector does not see; generational collection frees them within a few
// calls instead of after a pass over every binding. A major collection that
// frees little (as while the bindings and the first modules load) makes Lua
// fall back to full collections until one frees enough; this puts it back.
void LuaEnv::KeepGenerational() {
    lua_gc(L_, LUA_GCGEN, 0, 0);
}

LuaEnv::~LuaEnv() {
    for (auto& slot : g_mainStates) {
        lua_State* self = L_;
        slot.compare_exchange_strong(self, nullptr);
    }
    data_->anchor()->Close();
    lua_close(L_);
}

void LuaEnv::OpenLibraries() {
    Require(L_, LUA_GNAME, luaopen_base);
    Require(L_, LUA_LOADLIBNAME, luaopen_package);
    Require(L_, LUA_COLIBNAME, luaopen_coroutine);
    Require(L_, LUA_TABLIBNAME, luaopen_table);
    Require(L_, LUA_STRLIBNAME, luaopen_string);
    Require(L_, LUA_MATHLIBNAME, luaopen_math);
    Require(L_, LUA_UTF8LIBNAME, luaopen_utf8);

    lua_getglobal(L_, LUA_COLIBNAME);
    for (const char* name : {"create", "wrap"}) {
        lua_getfield(L_, -1, name);
        lua_pushcclosure(L_, WatchedCoroutine, 1);
        lua_setfield(L_, -2, name);
    }
    lua_pop(L_, 1);

    // Base: no file access; `load` takes text only.
    lua_pushnil(L_);
    lua_setglobal(L_, "dofile");
    lua_pushnil(L_);
    lua_setglobal(L_, "loadfile");
    lua_getglobal(L_, "load");
    lua_pushcclosure(L_, LoadText, 1);
    lua_setglobal(L_, "load");

    // os: the clock and the calendar only.
    luaL_getsubtable(L_, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    luaopen_os(L_);
    lua_createtable(L_, 0, 3);
    for (const char* name : {"time", "clock", "date"}) {
        lua_getfield(L_, -2, name);
        lua_setfield(L_, -2, name);
    }
    lua_remove(L_, -2);
    lua_pushvalue(L_, -1);
    lua_setfield(L_, -3, LUA_OSLIBNAME);
    lua_setglobal(L_, LUA_OSLIBNAME);

    // package: modules come from package.preload and the host's loaders, never from files.
    lua_getglobal(L_, LUA_LOADLIBNAME);
    for (const char* name : {"loadlib", "searchpath", "path", "cpath"}) {
        lua_pushnil(L_);
        lua_setfield(L_, -2, name);
    }
    lua_getfield(L_, -1, "searchers");
    lua_createtable(L_, 2, 0);
    lua_rawgeti(L_, -2, 1);  // the package.preload searcher
    lua_rawseti(L_, -2, 1);
    lua_pushlightuserdata(L_, this);
    lua_pushcclosure(L_, lua::Protect<SearchLoaders>, 1);
    lua_rawseti(L_, -2, 2);
    lua_setfield(L_, -3, "searchers");
    lua_pop(L_, 3);  // old searchers, package, loaded
}

int LuaEnv::SearchLoaders(lua_State* L) {
    auto* env = static_cast<LuaEnv*>(lua_touserdata(L, lua_upvalueindex(1)));
    const std::string requested = lua::Stack<std::string>::Check(L, 1);
    for (const Loader& loader : env->loaders_) {
        std::string name = requested;
        std::optional<std::string> code = loader(name);
        if (!code) continue;
        const std::string chunkName = "@" + name;
        if (luaL_loadbufferx(L, code->data(), code->size(), chunkName.c_str(), "t") != LUA_OK)
            throw std::runtime_error("error loading module '" + requested + "':\n\t" + lua::ErrorText(L, -1));
        lua_pushlstring(L, name.data(), name.size());
        return 2;
    }
    lua_pushstring(L, ("no module '" + requested + "' in the host's loaders").c_str());
    return 1;
}

void LuaEnv::DoString(std::string_view code, const std::string& chunkName) {
    KeepGenerational();
    lua::StackGuard guard(L_);
    if (luaL_loadbufferx(L_, code.data(), code.size(), chunkName.c_str(), "t") != LUA_OK)
        throw ScriptError(lua::ErrorText(L_, -1));
    lua::PCall(L_, 0, 0);
}

void LuaEnv::AddBuiltin(const std::string& name, lua_CFunction open) {
    luaL_getsubtable(L_, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua_pushcfunction(L_, open);
    lua_setfield(L_, -2, name.c_str());
    lua_pop(L_, 1);
}

void LuaEnv::AddLoader(Loader loader) {
    loaders_.push_back(std::move(loader));
}

void LuaEnv::Tick() {
    data_->anchor()->Drain();
    KeepGenerational();
}

lua::Table LuaEnv::Globals() const {
    lua::StackGuard guard(L_);
    lua_pushglobaltable(L_);
    return lua::Table(L_, -1);
}
