/*
 * Works out, from C++ types alone, how a bound function looks to a script: the kinds of its
 * arguments and of its results. SignatureOf takes the return type and passes each parameter to
 * AddParam, which decides whether it counts as an argument, a result, both or neither. KindOf
 * names each type, calling itself for list items and optionals. No value is ever converted here,
 * so the rules have to agree with what the Stack types accept and push.
 */
#pragma once
#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Object.h"
#include "scripting/lua/Docs.h"
#include "scripting/lua/Stack.h"
#include "scripting/lua/ValueTypes.h"

namespace lua {

// Declarations are enough, since these types are only compared or matched here, never created.
class Function;
class Table;
template <class T>
struct InOut;
template <class T>
struct Fresh;

// The Lua kind of a type that has a Stack of its own outside the binding
// layer; specialise it beside that Stack. Unknown types read as "any".
template <class T>
struct LuaKind {
    // A specialisation must be declared before KindOf is first instantiated for its type.
    static TypeText Get() { return {"any", {}}; }
};

namespace detail {

// An empty tag that carries a parameter list, so that the list can be deduced without creating any
// parameter.
template <class... T>
struct Types {};

// In this and the traits below that have an Item, it exists only on a match, so value is tested
// before Item is named.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<std::shared_ptr<T>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsHandle<Fresh<T>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsHandle<platform::Ref<T>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};
template <class T>
struct IsInOut : std::false_type {};
// Matches the reference form only, the way such a parameter is declared; KindOf strips references,
// but AddParam must not.
template <class T>
struct IsInOut<InOut<T>&> : std::true_type {
    using Item = T;
};

inline TypeText Nullable(TypeText t) {
    // Adds the mark once: an optional pointer is nullable twice over but still ends in a single
    // '?'.
    if (t.text.empty() || t.text.back() != '?') t.text += '?';
    return t;
}

inline TypeText ClassRef(const std::type_info& type) {
    // The text holds only a placeholder character; the class itself travels beside it as its
    // type_info.
    return {std::string(1, TypeText::kClassMark), {type}};
}

template <class T>
TypeText KindOf() {
    using U = std::remove_cvref_t<T>;
    // The first match wins, so the order matters: a vector of uint8_t has to be caught as "string"
    // before the list branch would make it "{integer}".
    if constexpr (std::is_same_v<U, bool>)
        return {"boolean", {}};
    else if constexpr (Integer<U> || std::is_enum_v<U>)
        return {"integer", {}};
    else if constexpr (std::is_floating_point_v<U>)
        return {"number", {}};
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                       std::is_same_v<U, const char*> || std::is_same_v<U, std::vector<uint8_t>>)
        return {"string", {}};
    else if constexpr (std::is_same_v<U, std::nullptr_t>)
        return {"nil", {}};
    else if constexpr (std::is_same_v<U, Function> || IsStdFunction<U>::value)
        return {"function", {}};
    else if constexpr (std::is_same_v<U, Table>)
        return {"table", {}};
    else if constexpr (std::is_same_v<U, Arg>)
        return {"any", {}};
    else if constexpr (ValueType<U>)
        return {ValueFields<U>::name, {}};
    else if constexpr (IsVector<U>::value) {
        // Only the text is wrapped, so class references inside the item are kept. A vector of
        // optional int gives "{integer?}", an optional vector of int "{integer}?".
        TypeText item = KindOf<typename IsVector<U>::Item>();
        item.text = "{" + item.text + "}";
        return item;
    } else if constexpr (IsOptional<U>::value)
        return Nullable(KindOf<typename IsOptional<U>::Item>());
    else if constexpr (std::is_pointer_v<U> && std::is_class_v<std::remove_pointer_t<U>>)
        return Nullable(ClassRef(typeid(std::remove_cv_t<std::remove_pointer_t<U>>)));
    else if constexpr (IsHandle<U>::value)
        return Nullable(ClassRef(typeid(std::remove_cv_t<typename IsHandle<U>::Item>)));
    else
        return LuaKind<U>::Get();
}

// A parameter reads an argument, comes back as an extra result (out `T&`),
// both (ref `InOut<T>&`), or neither (the state itself).
template <class A>
void AddParam(Signature& sig, std::vector<TypeText>& extra) {
    // The state is supplied by the binding, not by the script, so it leaves no trace in the
    // signature.
    if constexpr (std::is_same_v<A, lua_State*>) {
    } else if constexpr (IsInOut<A>::value) {
        // Tested before the plain reference branch, which InOut<T>& would also satisfy and which
        // would list it as a result only.
        sig.args.push_back(KindOf<typename IsInOut<A>::Item>());
        extra.push_back(KindOf<typename IsInOut<A>::Item>());
    } else if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>) {
        // Reached by a non-const reference such as int&; const T& falls through to the arguments.
        extra.push_back(KindOf<A>());
    } else {
        sig.args.push_back(KindOf<A>());
    }
}

template <class R, class... A>
Signature SignatureOf(Types<A...>, const char* note) {
    Signature sig;
    // For bool(lua_State*, const std::string&, int&) the arguments are {"string"} and the results
    // {"boolean", "integer"}: the return value first, then the extras in parameter order.
    if constexpr (!std::is_void_v<R>) sig.results.push_back(KindOf<R>());
    std::vector<TypeText> extra;
    (AddParam<A>(sig, extra), ...);
    sig.results.insert(sig.results.end(), extra.begin(), extra.end());
    if (note) sig.note = note;
    return sig;
}

// Drops the instance parameter of a functor bound as a method.
template <class R, class S0, class... A>
Signature SelfSignatureOf(Types<S0, A...>, const char* note) {
    // Without the drop, an instance taken by non-const reference would be listed as an extra
    // result.
    return SignatureOf<R>(Types<A...>{}, note);
}

}  // namespace detail

}  // namespace lua
