#pragma once
#include <lua.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scripting/lua/Reference.h"
#include "scripting/lua/StateData.h"

// A sandboxed Lua state with the bindings' per-state data. Scripts get the
// base library without dofile and loadfile, string, table, math, utf8,
// coroutine, os with time, clock and date only, and `require` over
// package.preload and the host's loaders. Every chunk is loaded as text;
// binary chunks are refused, `load` included. While the program is asked to
// stop (platform::Application::stopRequested) and the engine has not begun
// quitting, any script that runs is ended by the error "the program is
// quitting", endless loops included. The state's memory is capped
// (SetMemoryLimit): an allocation past the cap fails with Lua's "not enough
// memory", which scripts can catch.
class LuaEnv {
  public:
    // Finds a module's text by its name, or answers nothing so that the next
    // loader is asked. It may rewrite the name, which then names the chunk.
    using Loader = std::function<std::optional<std::string>(std::string& name)>;

    LuaEnv();
    // Closes the state: references held in C++ then read as nil and callbacks do nothing.
    ~LuaEnv();
    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    lua_State* L() const { return L_; }

    // Runs a text chunk; a syntax or run-time error is a ScriptError.
    void DoString(std::string_view code, const std::string& chunkName = "chunk");
    // A native module that `require` opens with `open`.
    void AddBuiltin(const std::string& name, lua_CFunction open);
    // A loader asked by `require` after package.preload, in the order added.
    void AddLoader(Loader loader);
    // The per-frame step: releases the references dropped on other threads.
    // It and DoString keep the collector generational.
    void Tick();

    // The most memory a state made from now on may hold, in bytes; 0 or less
    // puts back the default, kDefaultMemoryLimit.
    static constexpr long long kDefaultMemoryLimit = 512LL * 1024 * 1024;
    static void SetMemoryLimit(long long bytes);
    static long long MemoryLimit();
    // The memory the state holds now, in bytes.
    size_t memoryInUse() const { return memory_.used; }

    lua::Table Globals() const;
    template <class T>
    T Global(const std::string& name) const {
        return Globals().Get<T>(name);
    }
    template <class T>
    void SetGlobal(const std::string& name, const T& value) {
        Globals().Set(name, value);
    }

  private:
    struct Memory {
        size_t used = 0;
        size_t limit = 0;
    };
    static void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize) noexcept;
    static int SearchLoaders(lua_State* L);
    void OpenLibraries();
    void KeepGenerational();

    Memory memory_;
    lua_State* L_;
    std::unique_ptr<lua::StateData> data_;
    std::vector<Loader> loaders_;
};
