#pragma once
#include <lua.hpp>

#include <stdexcept>
#include <string>

// The two crossings between C++ errors and Lua errors. Lua raises errors with
// longjmp, which would skip C++ destructors, and a C++ exception must not
// unwind through Lua's C frames. So a C function bound to Lua runs its C++
// body through Protect (an exception becomes a Lua error raised after the body's
// frame is gone), and C++ calls into Lua only through PCall (a Lua error
// becomes a ScriptError).
namespace lua {

// A bad argument: its stack index and what was wrong ("integer expected, got string").
class ArgError : public std::runtime_error {
  public:
    ArgError(int index, const std::string& detail) : std::runtime_error(detail), index_(index) {}
    int index() const { return index_; }

  private:
    int index_;
};

// Throws ArgError for the argument at idx, which is not `expected`.
[[noreturn]] void ThrowExpected(lua_State* L, int idx, const std::string& expected);
// The error of an integer argument: not an integer, or out of the parameter's range.
[[noreturn]] void ThrowBadInteger(lua_State* L, int idx, bool wasInteger);

// Runs body(L, ctx), which returns its result count. A C++ exception becomes an
// error message ("bad argument #2 to 'name' (...)" for an ArgError) left on the
// stack, and the answer is -1. `name` defaults to the called function's own.
int RunGuarded(lua_State* L, int (*body)(lua_State*, void*), void* ctx, const char* name = nullptr) noexcept;

namespace detail {
// The two halves of RunGuarded, for callers that inline the body. Called in
// a catch handler: keeps the message of the exception being handled as the
// error of a call to `name`. Pushing it may raise a Lua error, so that waits
// until the handler is left.
void KeepError(lua_State* L, const char* name) noexcept;
// Pushes the kept message after the caller's position; answers -1.
int PushKeptError(lua_State* L);
}  // namespace detail

// A lua_CFunction that runs F with exceptions turned into Lua errors.
template <int (*F)(lua_State*)>
int Protect(lua_State* L) {
    int n = RunGuarded(
        L, [](lua_State* S, void*) { return F(S); }, nullptr);
    return n >= 0 ? n : lua_error(L);
}

// Calls the function below the top nargs values in protected mode, leaving
// nresults results. On a Lua error the function and its arguments are popped
// and a ScriptError with the error's text and the Lua traceback is thrown.
void PCall(lua_State* L, int nargs, int nresults);

// The text of the error value at idx.
std::string ErrorText(lua_State* L, int idx);

// Restores the stack top when it goes out of scope.
class StackGuard {
  public:
    explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
    ~StackGuard() { lua_settop(L_, top_); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

  private:
    lua_State* L_;
    int top_;
};

}  // namespace lua
