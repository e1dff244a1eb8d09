#pragma once
#include <lua.hpp>

#include <initializer_list>
#include <memory>
#include <string>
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
// Pops the value at the top into `key` of the class table.
void SetStatic(lua_State* L, const ClassInfo& cls, const char* key);
// Makes `key` of the class table read through `get`, called with no arguments.
void AddStaticGetter(lua_State* L, const ClassInfo& cls, const char* key, std::unique_ptr<Callable> get);

}  // namespace detail

// Makes the global table `name` of named integers, such as an enumeration
// the scripts use by name (`GameQuality.HIGH`).
void Constants(lua_State* L, const char* name,
               std::initializer_list<std::pair<const char*, lua_Integer>> values, const char* note = nullptr);

// Binds the C++ class T, derived from the bound class Base, as the global
// table `name`: statics are called on the table with a dot, methods on an
// instance with a colon, fields and properties read and written by name.
// Base members are inherited; the same name bound twice adds an overload.
// Opening a bound class again adds to it.
template <class T, class Base = void>
class Class {
public:
    Class(lua_State* L, const char* name) : L_(L), cls_(&Open(L, name)), doc_(&Doc(L, *cls_)) {}

    // The family the members bound next through this builder belong to, as
    // the script author's reference groups them.
    Class& Section(const char* name) {
        section_ = name;
        return *this;
    }

    // `note` says, for the script author's reference, what the arguments are
    // (names, units such as seconds or milliseconds) and what comes back.
    template <class F>
    Class& Static(const char* key, F f, const char* note = nullptr) {
        Overload(MemberDoc::Kind::Static, key, FunctionSignature<F>(note));
        detail::AddMember(L_, *cls_, detail::Slot::Statics, key, MakeFunction(std::move(f)));
        return *this;
    }

    // The same, for a function named at compile time (`Static<&C::F>("F")`):
    // its calls need no lookup of the bound callable.
    template <auto P>
    Class& Static(const char* key, const char* note = nullptr) {
        return Static(key, Fn<P>{}, note);
    }

    template <class F>
    Class& Method(const char* key, F f, const char* note = nullptr) {
        Overload(MemberDoc::Kind::Method, key, MethodSignature<F>(note));
        detail::AddMember(L_, *cls_, detail::Slot::Methods, key, MakeMethod<T>(std::move(f)));
        return *this;
    }

    template <auto P>
    Class& Method(const char* key, const char* note = nullptr) {
        return Method(key, Fn<P>{}, note);
    }

    // A data member, readable and writable under its own name.
    template <class M, class C>
        requires(!std::is_function_v<M> && std::is_base_of_v<C, T>)
    Class& Field(const char* key, M C::*member, const char* note = nullptr) {
        auto read = [member](T& self) -> const M& { return self.*member; };
        if constexpr (detail::RecordListOf<std::remove_cv_t<M>>::kIs) {
            // Read as the plain field for the reference, made once per box (PushRecordList).
            Signature sig = MethodSignature<decltype(read)>(note);
            Property(key, sig.note).read = sig.results.front();
            detail::AddMember(L_, *cls_, detail::Slot::Getters, key,
                              MakeMethod<T>([member](T& self, lua_State* L) {
                                  PushRecordList(L, detail::RecordListOf<std::remove_cv_t<M>>::Of(self.*member));
                                  return Pushed{};
                              }));
        } else if constexpr (detail::RecordOf<std::remove_cv_t<M>>::kIs) {
            // A record held by the field: a new box each read, outside the identity cache.
            Signature sig = MethodSignature<decltype(read)>(note);
            Property(key, sig.note).read = sig.results.front();
            using E = typename detail::RecordOf<std::remove_cv_t<M>>::Item;
            detail::AddMember(L_, *cls_, detail::Slot::Getters, key,
                              MakeMethod<T>([member](T& self) { return Fresh<E>{self.*member}; }));
        } else {
            Getter(key, read, note);
        }
        if constexpr (!std::is_const_v<M>)
            Setter(key, [member](T& self, const M& v) { self.*member = v; }, note);
        return *this;
    }

    // A computed field: a member function pointer or a functor taking the instance.
    template <class G>
    Class& Getter(const char* key, G get, const char* note = nullptr) {
        Signature sig = MethodSignature<G>(note);
        Property(key, sig.note).read = sig.results.empty() ? TypeText{"nil", {}} : sig.results.front();
        detail::AddMember(L_, *cls_, detail::Slot::Getters, key, MakeMethod<T>(std::move(get)));
        return *this;
    }
    template <auto P>
    Class& Getter(const char* key, const char* note = nullptr) {
        return Getter(key, Fn<P>{}, note);
    }
    template <class S>
    Class& Setter(const char* key, S set, const char* note = nullptr) {
        Signature sig = MethodSignature<S>(note);
        Property(key, sig.note).write = sig.args.empty() ? TypeText{"any", {}} : sig.args.front();
        detail::AddMember(L_, *cls_, detail::Slot::Setters, key, MakeMethod<T>(std::move(set)));
        return *this;
    }

    template <auto P>
    Class& Setter(const char* key, const char* note = nullptr) {
        return Setter(key, Fn<P>{}, note);
    }

    // `Name.key` on the class table, read without a call: `get()` answers it
    // each time (a singleton's instance, a class-wide setting). Read only.
    template <class G>
    Class& StaticGetter(const char* key, G get, const char* note = nullptr) {
        Signature sig = FunctionSignature<G>(note);
        Value(key, sig.results.empty() ? TypeText{"nil", {}} : sig.results.front(), sig.note);
        detail::AddStaticGetter(L_, *cls_, key, MakeFunction(std::move(get)));
        return *this;
    }

    // A value stored once in the class table (`Name.key`); scripts may
    // overwrite it.
    template <class V>
    Class& Constant(const char* key, const V& value, const char* note = nullptr) {
        Value(key, detail::KindOf<V>(), note ? note : "").write = detail::KindOf<V>();
        lua::Push(L_, value);
        detail::SetStatic(L_, *cls_, key);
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

    static ClassDoc& Doc(lua_State* L, const ClassInfo& cls) {
        return StateData::Of(L).docs().Class(cls.name, cls.parent ? cls.parent->name : std::string());
    }
    void Overload(MemberDoc::Kind kind, const char* key, Signature sig) {
        doc_->Member(kind, key, section_).overloads.push_back(std::move(sig));
    }
    MemberDoc& Property(const char* key, const std::string& note) {
        MemberDoc& m = doc_->Member(MemberDoc::Kind::Property, key, section_);
        if (m.note.empty()) m.note = note;
        return m;
    }
    MemberDoc& Value(const char* key, TypeText type, const std::string& note) {
        MemberDoc& m = doc_->Member(MemberDoc::Kind::Value, key, section_);
        m.read = std::move(type);
        m.note = note;
        return m;
    }

    lua_State* L_;
    const ClassInfo* cls_;
    ClassDoc* doc_;
    std::string section_;
};

}  // namespace lua
