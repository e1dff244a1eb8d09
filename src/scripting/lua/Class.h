#pragma once
#include <lua.hpp>

#include <memory>
#include <type_traits>
#include <typeindex>

#include "scripting/lua/Callable.h"
#include "scripting/lua/StateData.h"

namespace lua {

namespace detail {

enum class Slot { Statics, Methods, Getters, Setters };

// Registers the class (once) with its tables; Base must be bound first.
const ClassInfo& OpenClass(lua_State* L, std::type_index type, const char* name, const std::type_info* base,
                           void* (*toParent)(void*), bool isObject);
void AddMember(lua_State* L, const ClassInfo& cls, Slot slot, const char* key, std::unique_ptr<Callable> c);

}  // namespace detail

// Binds the C++ class T, derived from the bound class Base, as the global
// table `name`: statics are called on the table with a dot, methods on an
// instance with a colon, fields and properties read and written by name.
// Base members are inherited; the same name bound twice adds an overload.
// Opening a bound class again adds to it.
template <class T, class Base = void>
class Class {
public:
    Class(lua_State* L, const char* name) : L_(L), cls_(&Open(L, name)) {}

    // `note` says, for the script author's reference, what the arguments are
    // (names, units such as seconds or milliseconds) and what comes back.
    template <class F>
    Class& Static(const char* key, F f, const char* note = nullptr) {
        (void)note;
        detail::AddMember(L_, *cls_, detail::Slot::Statics, key, MakeFunction(std::move(f)));
        return *this;
    }

    template <class F>
    Class& Method(const char* key, F f, const char* note = nullptr) {
        (void)note;
        detail::AddMember(L_, *cls_, detail::Slot::Methods, key, MakeMethod<T>(std::move(f)));
        return *this;
    }

    // A data member, readable and writable under its own name.
    template <class M, class C>
        requires(!std::is_function_v<M> && std::is_base_of_v<C, T>)
    Class& Field(const char* key, M C::*member, const char* note = nullptr) {
        Getter(key, [member](T& self) -> const M& { return self.*member; }, note);
        if constexpr (!std::is_const_v<M>)
            Setter(key, [member](T& self, const M& v) { self.*member = v; }, note);
        return *this;
    }

    // A computed field: a member function pointer or a functor taking the instance.
    template <class G>
    Class& Getter(const char* key, G get, const char* note = nullptr) {
        (void)note;
        detail::AddMember(L_, *cls_, detail::Slot::Getters, key, MakeMethod<T>(std::move(get)));
        return *this;
    }
    template <class S>
    Class& Setter(const char* key, S set, const char* note = nullptr) {
        (void)note;
        detail::AddMember(L_, *cls_, detail::Slot::Setters, key, MakeMethod<T>(std::move(set)));
        return *this;
    }

private:
    static const ClassInfo& Open(lua_State* L, const char* name) {
        if constexpr (std::is_void_v<Base>) {
            return detail::OpenClass(L, typeid(T), name, nullptr, nullptr, std::is_base_of_v<platform::Object, T>);
        } else {
            static_assert(std::is_base_of_v<Base, T>);
            auto up = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
            return detail::OpenClass(L, typeid(T), name, &typeid(Base), up, std::is_base_of_v<platform::Object, T>);
        }
    }

    lua_State* L_;
    const ClassInfo* cls_;
};

}  // namespace lua
