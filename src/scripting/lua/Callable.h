#pragma once
#include <lua.hpp>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "scripting/lua/Box.h"
#include "scripting/lua/Signature.h"
#include "scripting/lua/Stack.h"

namespace lua {

// A parameter that reads an argument and also comes back as an extra result
// (a ref parameter). A plain non-const `T&` parameter is an out parameter: it
// reads nothing and comes back as an extra result after the return value.
template <class T>
struct InOut {
    T value{};
};

// A function or member function named at compile time: a thunk over it keeps
// no state, so a call reaches it without looking up the bound callable.
template <auto P>
struct Fn {
    template <class... A>
    decltype(auto) operator()(A&&... a) const {
        return std::invoke(P, std::forward<A>(a)...);
    }
};

// One C++ callable bound to Lua.
class Callable {
  public:
    virtual ~Callable() = default;
    // Lua arguments it reads, self included.
    virtual int Arity() const = 0;
    // Whether the arguments on the stack suit it.
    virtual bool Matches(lua_State* L) const = 0;
    // Calls it with the arguments on the stack; answers the result count.
    virtual int Invoke(lua_State* L) const = 0;
    // The same when the caller knows the box at stack index 1 is an instance
    // (a member read through the instance's own metatable).
    virtual int InvokeOn(lua_State* L, const Box&) const { return Invoke(L); }
    // A lua_CFunction that runs it as the only callable of its name without
    // choosing an overload, or null. Its upvalue 1 is the Overloads holding it.
    virtual lua_CFunction Direct() const { return nullptr; }
    // Its name gained a second callable: functions from Direct() must choose.
    virtual void Shared() const {}
};

// The callables bound under one name, tried in the order they were added:
// first those that read exactly the arguments given, then those for which the
// missing trailing arguments may be nil, then those that read fewer when the
// extra arguments are nil.
struct Overloads {
    std::string name;
    std::vector<std::unique_ptr<Callable>> list;
};

// The lua_CFunction behind a name with several callables; upvalue 1 holds its Overloads.
int Dispatch(lua_State* L);

namespace detail {

// Throws the error of a call with more arguments than `arity` where one past it is not nil.
void CheckExtrasAreNil(lua_State* L, const Overloads& set, int arity);

// The parameter kinds: ordinary, out (`T&`), ref (`InOut<T>&`) and the state itself.
template <class A>
struct Param {
    using Stored = std::remove_cvref_t<A>;
    static constexpr int kReads = 1;
    static constexpr bool kReturns = false;
    static Stored Read(lua_State* L, int idx) { return Stack<Stored>::Check(L, idx); }
    static bool Matches(lua_State* L, int idx) { return Stack<Stored>::Is(L, idx); }
    static void Return(lua_State*, const Stored&) {}
};
template <class T>
requires(!std::is_const_v<T>) struct Param<T&> {
    using Stored = T;
    static constexpr int kReads = 0;
    static constexpr bool kReturns = true;
    static Stored Read(lua_State*, int) { return T{}; }
    static bool Matches(lua_State*, int) { return true; }
    static void Return(lua_State* L, const T& v) { Push(L, v); }
};
template <class T>
struct Param<InOut<T>&> {
    using Stored = InOut<T>;
    static constexpr int kReads = 1;
    static constexpr bool kReturns = true;
    static Stored Read(lua_State* L, int idx) { return {Stack<T>::Check(L, idx)}; }
    static bool Matches(lua_State* L, int idx) { return Stack<T>::Is(L, idx); }
    static void Return(lua_State* L, const Stored& v) { Push(L, v.value); }
};
template <>
struct Param<lua_State*> {
    using Stored = lua_State*;
    static constexpr int kReads = 0;
    static constexpr bool kReturns = false;
    static Stored Read(lua_State* L, int) { return L; }
    static bool Matches(lua_State*, int) { return true; }
    static void Return(lua_State*, lua_State*) {}
};

// Reads a parameter where it is converted to, so the value is built in place.
template <class A>
struct ReadInto {
    lua_State* L;
    int idx;
    operator typename Param<A>::Stored() const { return Param<A>::Read(L, idx); }
};

// Self is void for free and static functions, else the class whose instance
// is the first argument.
template <class Self, class F, class R, class... A>
class Thunk final : public Callable {
  public:
    explicit Thunk(F f) : f_(std::move(f)) {}

    int Arity() const override { return kArity; }

    bool Matches(lua_State* L) const override {
        if constexpr (!std::is_void_v<Self>)
            if (!IsInstance<Self>(L, 1)) return false;
        return MatchAll(L, std::index_sequence_for<A...>{});
    }

    int Invoke(lua_State* L) const override { return Run(f_, L, std::index_sequence_for<A...>{}); }

    int InvokeOn(lua_State* L, const Box& box) const override {
        if constexpr (std::is_void_v<Self>) {
            return Invoke(L);
        } else {
            const ClassInfo& target = StateData::Of(L).Get<Self>();
            void* p = Cast(box, target);
            if (!p) ThrowExpected(L, 1, target.name);
            return RunOn(f_, L, static_cast<Self*>(p), std::index_sequence_for<A...>{});
        }
    }

    lua_CFunction Direct() const override { return &CallAlone; }

    void Shared() const override { shared_.store(true, std::memory_order_relaxed); }

  private:
    static constexpr int kFirst = std::is_void_v<Self> ? 1 : 2;
    static constexpr int kArity = kFirst - 1 + (0 + ... + Param<A>::kReads);
    // A functor without state is made where it is called.
    static constexpr bool kStateless = std::is_empty_v<F> && std::is_default_constructible_v<F>;
    // Some name holding a thunk of this type gained overloads after its
    // function was taken; per type, so a stateless call needs no lookup to know.
    // Atomic: states on other threads may bind while this one calls.
    static inline std::atomic<bool> shared_ = false;

    static const Overloads& SetOf(lua_State* L) {
        return *static_cast<const Overloads*>(lua_touserdata(L, lua_upvalueindex(1)));
    }

    // The whole call of a name bound once: its own argument checks give the
    // precise error, and the Lua error is raised only after the C++ frames
    // of the call are gone.
    static int CallAlone(lua_State* L) {
        if (shared_.load(std::memory_order_relaxed)) return Dispatch(L);
        try {
            if (lua_gettop(L) > kArity) CheckExtrasAreNil(L, SetOf(L), kArity);
            if constexpr (kStateless) {
                F f{};
                return Run(f, L, std::index_sequence_for<A...>{});
            } else {
                return Run(static_cast<const Thunk&>(*SetOf(L).list.front()).f_, L,
                           std::index_sequence_for<A...>{});
            }
        } catch (...) {
            KeepError(L, SetOf(L).name.c_str());
        }
        PushKeptError(L);
        return lua_error(L);
    }
    // The stack index each parameter reads from.
    static constexpr std::array<int, sizeof...(A)> kIndex = [] {
        std::array<int, sizeof...(A)> out{};
        [[maybe_unused]] int next = kFirst;
        [[maybe_unused]] size_t i = 0;
        ((out[i++] = next, next += Param<A>::kReads), ...);
        return out;
    }();

    template <size_t... I>
    static bool MatchAll([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
        return (Param<A>::Matches(L, kIndex[I]) && ...);
    }

    template <size_t... I>
    static int Run(F& f, lua_State* L, std::index_sequence<I...> seq) {
        if constexpr (std::is_void_v<Self>)
            return RunOn(f, L, nullptr, seq);
        else
            return RunOn(f, L, &CheckSelf<Self>(L, 1), seq);
    }

    template <class P, size_t... I>
    static int RunOn(F& f, lua_State* L, [[maybe_unused]] P self, std::index_sequence<I...>) {
        // Each argument is read straight into its slot (no moved temporary),
        // left to right, so the first bad argument is the one reported.
        [[maybe_unused]] std::tuple<typename Param<A>::Stored...> args{ReadInto<A>{L, kIndex[I]}...};
        auto call = [&]() -> decltype(auto) {
            if constexpr (std::is_void_v<Self>)
                return std::invoke(f, std::get<I>(args)...);
            else
                return std::invoke(f, *self, std::get<I>(args)...);
        };
        int n = 0;
        if constexpr (std::is_void_v<R>) {
            call();
        } else {
            Push(L, static_cast<const std::remove_cvref_t<R>&>(call()));
            n = 1;
        }
        ((Param<A>::kReturns ? (Param<A>::Return(L, std::get<I>(args)), ++n) : 0), ...);
        return n;
    }

    mutable F f_;
};

// Signatures of function pointers, member function pointers and functors.
template <class M>
struct MemberSig;
#define QORO_MEMBER_SIG(QUAL)               \
    template <class C, class R, class... A> \
    struct MemberSig<R (C::*)(A...) QUAL> { \
        using Ret = R;                      \
        using Args = Types<A...>;           \
    };
QORO_MEMBER_SIG()
QORO_MEMBER_SIG(const)
QORO_MEMBER_SIG(noexcept)
QORO_MEMBER_SIG(const noexcept)
#undef QORO_MEMBER_SIG

template <class F>
struct Sig : MemberSig<decltype(&F::operator())> {
    static constexpr bool kMember = false;
};
template <class R, class... A>
struct Sig<R (*)(A...)> {
    using Ret = R;
    using Args = Types<A...>;
    static constexpr bool kMember = false;
};
template <class R, class... A>
struct Sig<R (*)(A...) noexcept> : Sig<R (*)(A...)> {};
template <class F>
requires std::is_member_function_pointer_v<F>
struct Sig<F> : MemberSig<F> {
    static constexpr bool kMember = true;
};
template <auto P>
struct Sig<Fn<P>> : Sig<decltype(P)> {};

template <class Self, class F, class R, class... A>
std::unique_ptr<Callable> MakeThunk(F f, Types<A...>) {
    return std::make_unique<Thunk<Self, F, R, A...>>(std::move(f));
}

// Calls `fn` with the instance as its first parameter S0 (a reference or a pointer).
template <class S0, class R, class F, class Self, class... A>
R CallOnSelf(F& fn, Self& self, A&&... a) {
    if constexpr (std::is_pointer_v<S0>)
        return std::invoke(fn, &self, std::forward<A>(a)...);
    else
        return std::invoke(fn, self, std::forward<A>(a)...);
}

// A functor whose first parameter is the instance (a reference or a pointer).
template <class Self, class F, class R, class S0, class... A>
std::unique_ptr<Callable> MakeSelfThunk(F f, Types<S0, A...>) {
    if constexpr (std::is_empty_v<F> && std::is_default_constructible_v<F>) {
        // Stays stateless, like the functor it wraps.
        auto wrapped = [](Self& self, A... a) -> R {
            F fn{};
            return CallOnSelf<S0, R>(fn, self, std::forward<A>(a)...);
        };
        return std::make_unique<Thunk<Self, decltype(wrapped), R, A...>>(std::move(wrapped));
    } else {
        auto wrapped = [f = std::move(f)](Self& self, A... a) mutable -> R {
            return CallOnSelf<S0, R>(f, self, std::forward<A>(a)...);
        };
        return std::make_unique<Thunk<Self, decltype(wrapped), R, A...>>(std::move(wrapped));
    }
}

}  // namespace detail

// A free or static function (function pointer or functor).
template <class F>
std::unique_ptr<Callable> MakeFunction(F f) {
    using S = detail::Sig<std::decay_t<F>>;
    static_assert(!S::kMember, "bind member functions as methods");
    return detail::MakeThunk<void, std::decay_t<F>, typename S::Ret>(std::move(f), typename S::Args{});
}

// A method of Self: a member function pointer, or a functor taking the
// instance first.
template <class Self, class F>
std::unique_ptr<Callable> MakeMethod(F f) {
    using S = detail::Sig<std::decay_t<F>>;
    if constexpr (S::kMember)
        return detail::MakeThunk<Self, std::decay_t<F>, typename S::Ret>(std::move(f), typename S::Args{});
    else
        return detail::MakeSelfThunk<Self, std::decay_t<F>, typename S::Ret>(std::move(f),
                                                                             typename S::Args{});
}

// What a callable made by MakeFunction or MakeMethod reads and gives back,
// for the script author's reference.
template <class F>
Signature FunctionSignature(const char* note) {
    using S = detail::Sig<std::decay_t<F>>;
    return detail::SignatureOf<typename S::Ret>(typename S::Args{}, note);
}
template <class F>
Signature MethodSignature(const char* note) {
    using S = detail::Sig<std::decay_t<F>>;
    if constexpr (S::kMember)
        return detail::SignatureOf<typename S::Ret>(typename S::Args{}, note);
    else
        return detail::SelfSignatureOf<typename S::Ret>(typename S::Args{}, note);
}

// Pushes a function over the callable.
void PushCallable(lua_State* L, std::string name, std::unique_ptr<Callable> c);
// Adds the callable under `key` of the table at idx: a new function, or one
// more overload when a bound function is already there.
void AddOverload(lua_State* L, int table, const char* key, std::string name, std::unique_ptr<Callable> c);

// Binds a global function; binding one name again adds an overload.
template <class F>
void Def(lua_State* L, const char* name, F f, const char* note = nullptr) {
    StateData::Of(L).docs().Global(name).overloads.push_back(FunctionSignature<F>(note));
    lua_pushglobaltable(L);
    AddOverload(L, -1, name, name, MakeFunction(std::move(f)));
    lua_pop(L, 1);
}

}  // namespace lua
