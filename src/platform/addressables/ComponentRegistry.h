#pragma once
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "platform/addressables/FieldCodec.h"
#include "platform/engine/GameObject.h"

namespace platform {

// One field a template may set on a component kind. The same description
// sets the field, reads it back, documents it and gives the registry-wide
// test a value to try, so a field is covered the day it is registered.
struct FieldInfo {
    std::string name;
    std::string type;  // as the template reference shows it
    std::string doc;
    // Two values in the field's own JSON form; the test sets whichever
    // differs from a fresh component's value.
    std::vector<std::string> samples;
    // For a link (a path from the component's object to another object of
    // the template): the kind the test places there, "" for a bare object.
    bool link = false;
    std::string linkKind;
    // Other fields (JSON members) the registry test sets with this one, for a
    // field that only holds beside them.
    std::string testWith;
    // Sets the field from its JSON value; throws std::invalid_argument on a bad one.
    std::function<void(Component&, const rapidjson::Value&)> apply;
    // The field's current value in the same JSON form (a link as its path).
    std::function<std::string(const Component&)> read;
};

// What the template reference says of a kind.
struct KindInfo {
    std::string doc;
    std::vector<std::string> needs;  // kinds that must come before it on the object
    std::vector<FieldInfo> fields;
    bool transform = false;
    bool described = true;  // false for kinds registered with a bare setup function
};

// The component types a template may name, by type name. Subsystems register
// their own types; "Transform" is built in.
class ComponentRegistry {
public:
    using Fields = rapidjson::Value;
    // Adds the component to `go` and sets it up from `fields`.
    using AddFn = std::function<void(GameObject& go, const Fields& fields)>;
    // Creates an object whose transform is of a registered kind.
    using MakeFn = std::function<GameObject*(const std::string& name, Transform* parent)>;
    // The object's component of the kind, or null: lets a template name a
    // component of one of its objects (for a script, say) by its type name.
    using FindFn = std::function<Component*(GameObject& go)>;

    struct Entry {
        AddFn add;
        MakeFn make;  // set for kinds of transform only
        FindFn find;
        KindInfo info;
    };

    // Declares a kind field by field; registered when the last reference goes.
    template <class T>
    class Kind {
    public:
        Kind(std::string typeName, std::string doc) : name_(std::move(typeName)) { info_.doc = std::move(doc); }
        Kind(const Kind&) = delete;
        Kind& operator=(const Kind&) = delete;
        ~Kind() noexcept(false) { ComponentRegistry::Describe<T>(name_, std::move(info_), std::move(extra_)); }

        // A field read and written through callables: get(const T&) -> V, set(T&, V).
        template <class V, class Get, class Set>
        Kind& Field(const char* name, Get get, Set set, std::string doc) {
            FieldInfo f = Plain<V>(name, std::move(doc));
            f.apply = [set](Component& c, const rapidjson::Value& v) { set(static_cast<T&>(c), FieldCodec<V>::Read(v)); };
            f.read = [get](const Component& c) { return FieldCodec<V>::Write(get(static_cast<const T&>(c))); };
            info_.fields.push_back(std::move(f));
            return *this;
        }
        // A public data member.
        template <class V>
        Kind& Field(const char* name, V T::*member, std::string doc) {
            return Field<V>(
                name, [member](const T& t) { return t.*member; }, [member](T& t, V v) { t.*member = std::move(v); },
                std::move(doc));
        }
        // A getter and a setter of the component (or of a base of it); the
        // value type is the setter's unless given.
        template <class V0 = void, class B, class R, class A>
        Kind& Field(const char* name, R (B::*get)() const, void (B::*set)(A), std::string doc) {
            using V = std::conditional_t<std::is_void_v<V0>, std::decay_t<A>, V0>;
            return Field<V>(
                name, [get](const T& t) { return static_cast<V>((t.*get)()); },
                [set](T& t, V v) { (t.*set)(static_cast<std::decay_t<A>>(v)); }, std::move(doc));
        }

        // An enumeration given by number: each value with what it means.
        template <class E, class Get, class Set>
        Kind& Enum(const char* name, Get get, Set set, std::vector<std::pair<int, std::string>> values,
                   std::string doc) {
            FieldInfo f = EnumInfo(name, values, std::move(doc));
            f.apply = [set, values, key = std::string(name)](Component& c, const rapidjson::Value& v) {
                set(static_cast<T&>(c), static_cast<E>(CheckEnum(key, v, values)));
            };
            f.read = [get](const Component& c) {
                return std::to_string(static_cast<int>(get(static_cast<const T&>(c))));
            };
            info_.fields.push_back(std::move(f));
            return *this;
        }
        template <class E>
        Kind& Enum(const char* name, E T::*member, std::vector<std::pair<int, std::string>> values, std::string doc) {
            return Enum<E>(
                name, [member](const T& t) { return t.*member; }, [member](T& t, E v) { t.*member = v; },
                std::move(values), std::move(doc));
        }
        template <class B, class R, class A>
        Kind& Enum(const char* name, R (B::*get)() const, void (B::*set)(A),
                   std::vector<std::pair<int, std::string>> values, std::string doc) {
            using E = std::decay_t<A>;
            return Enum<E>(
                name, [get](const T& t) { return static_cast<E>((t.*get)()); }, [set](T& t, E v) { (t.*set)(v); },
                std::move(values), std::move(doc));
        }

        // A link to the object at a path from this component's object, or to
        // its component of kind L (GameObject for the object itself).
        // `testKind` is a registered kind that is an L ("" for a bare object).
        template <class L, class Get, class Set>
        Kind& Link(const char* name, Get get, Set set, std::string testKind, std::string doc) {
            FieldInfo f;
            f.name = name;
            f.type = testKind.empty() ? "path to an object" : "path to an object with " + LinkTypeName(testKind);
            f.doc = std::move(doc);
            f.link = true;
            f.linkKind = std::move(testKind);
            f.apply = [set, key = std::string(name)](Component& c, const rapidjson::Value& v) {
                DeferLink(c, key, v, [set, key](Component& owner, GameObject& go) {
                    L* target = nullptr;
                    if constexpr (std::is_same_v<L, GameObject>)
                        target = &go;
                    else
                        target = go.GetComponent<L>();
                    if (!target) return false;
                    set(static_cast<T&>(owner), target);
                    return true;
                });
            };
            f.read = [get](const Component& c) {
                const L* target = get(static_cast<const T&>(c));
                const GameObject* go = nullptr;
                if constexpr (std::is_same_v<L, GameObject>)
                    go = target;
                else
                    go = target ? target->gameObject() : nullptr;
                return LinkPath(c, go);
            };
            info_.fields.push_back(std::move(f));
            return *this;
        }
        // A link held as a weak reference member.
        template <class L>
        Kind& Link(const char* name, Ref<L> T::*member, std::string testKind, std::string doc) {
            return Link<L>(
                name, [member](const T& t) -> const L* { return (t.*member).get(); },
                [member](T& t, L* v) { t.*member = v; }, std::move(testKind), std::move(doc));
        }
        // A link through a getter and a setter of the component.
        template <class L0 = void, class B, class R, class A>
        Kind& Link(const char* name, R (B::*get)() const, void (B::*set)(A), std::string testKind,
                   std::string doc) {
            using L = std::conditional_t<std::is_void_v<L0>, std::remove_pointer_t<std::decay_t<A>>, L0>;
            return Link<L>(
                name, [get](const T& t) -> const L* { return (t.*get)(); }, [set](T& t, L* v) { (t.*set)(v); },
                std::move(testKind), std::move(doc));
        }

        // A field described by hand (lists, nested records).
        Kind& Custom(FieldInfo f) {
            info_.fields.push_back(std::move(f));
            return *this;
        }
        // The last field only holds beside these (JSON members), which the
        // registry test sets with it.
        Kind& With(std::string members) {
            info_.fields.back().testWith = std::move(members);
            return *this;
        }
        // Other kinds the component needs on its object, added before it.
        Kind& Needs(std::initializer_list<const char*> kinds) {
            for (const char* k : kinds) info_.needs.emplace_back(k);
            return *this;
        }
        // Runs after the fields are set, for checks across fields; throws std::invalid_argument.
        Kind& Then(std::function<void(T&, const Fields&)> extra) {
            extra_ = std::move(extra);
            return *this;
        }

    private:
        std::string name_;
        KindInfo info_;
        std::function<void(T&, const Fields&)> extra_;
    };

    // A kind with no fields, or one whose fields are all declared through Kind.
    template <class T>
    static void Describe(const std::string& typeName, KindInfo info, std::function<void(T&, const Fields&)> extra = {}) {
        Entry e;
        if constexpr (std::is_base_of_v<Transform, T>) {
            info.transform = true;
            e.make = [](const std::string& name, Transform* parent) { return GameObject::CreateWith<T>(name, parent); };
            e.find = [](GameObject& go) -> Component* { return dynamic_cast<T*>(go.transform()); };
        } else {
            e.find = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
        }
        e.add = [fields = info.fields, extra = std::move(extra), typeName](GameObject& go, const Fields& f) {
            T* c = nullptr;
            if constexpr (std::is_base_of_v<Transform, T>) {
                c = dynamic_cast<T*>(go.transform());
                if (!c) throw std::invalid_argument(typeName + " must be the object's only kind of transform");
            } else {
                c = go.AddComponent<T>();
            }
            ApplyFields(*c, fields, f);
            if (extra) extra(*c, f);
        };
        e.info = std::move(info);
        Add(typeName, std::move(e));
    }

    // A kind given by its setup function alone: it carries no field
    // descriptions, so nothing can document or check its fields.
    static void Register(const std::string& typeName, AddFn add, FindFn find = {});

    // Enumeration values 0, 1, ... with their meanings, or first to last unnamed.
    static std::vector<std::pair<int, std::string>> Numbered(std::initializer_list<const char*> names);
    static std::vector<std::pair<int, std::string>> Range(int first, int last);

    static const Entry* Find(const std::string& typeName);
    // Every registered kind's name, in order.
    static std::vector<std::string> Kinds();
    // Back to the built-in types.
    static void ResetForTests();

    // Field readers for hand-written fields; a missing field gives the default.
    static float GetFloat(const Fields& f, const char* name, float def = 0);
    static int GetInt(const Fields& f, const char* name, int def = 0);
    static bool GetBool(const Fields& f, const char* name, bool def = false);
    static std::string GetString(const Fields& f, const char* name, const std::string& def = {});
    static Vector3 GetVector3(const Fields& f, const char* name, Vector3 def = {});

    // The path of `target` from `owner`'s object as a JSON string ("" for the
    // object itself, ".." for each level up), "null" for none.
    static std::string LinkPath(const Component& owner, const GameObject* target);

private:
    template <class V>
    static FieldInfo Plain(const char* name, std::string doc) {
        FieldInfo f;
        f.name = name;
        f.type = FieldCodec<V>::Type();
        f.doc = std::move(doc);
        f.samples = {FieldCodec<V>::Write(FieldCodec<V>::Sample(0)), FieldCodec<V>::Write(FieldCodec<V>::Sample(1))};
        return f;
    }
    static FieldInfo EnumInfo(const char* name, const std::vector<std::pair<int, std::string>>& values,
                              std::string doc);
    static int CheckEnum(const std::string& name, const rapidjson::Value& v,
                         const std::vector<std::pair<int, std::string>>& values);
    static std::string LinkTypeName(const std::string& kind);
    // Sets every field present in `f`; an unknown field is an error.
    static void ApplyFields(Component& c, const std::vector<FieldInfo>& fields, const Fields& f);
    // Queues a link until the template is built; `bind` answers false when
    // the object at the path has nothing of the field's kind.
    static void DeferLink(Component& owner, const std::string& field, const rapidjson::Value& path,
                          std::function<bool(Component&, GameObject&)> bind);
    static void Add(const std::string& typeName, Entry e);
};

}  // namespace platform
