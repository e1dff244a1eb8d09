#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <rapidjson/document.h>

#include "platform/engine/GameObject.h"

namespace platform {

// The component types a template may name, by type name. Subsystems register
// their own types; "Transform" is built in. A setup function reads the
// component's JSON "fields" and throws std::invalid_argument on bad ones.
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
        FindFn find;  // empty when the kind was registered without one
    };

    static void Register(const std::string& typeName, AddFn add, FindFn find = {});
    template <class T>
    static void Register(const std::string& typeName, std::function<void(T&, const Fields&)> setup = {}) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>);
        Register(
            typeName,
            [setup = std::move(setup)](GameObject& go, const Fields& f) {
                T* c = go.AddComponent<T>();
                if (setup) setup(*c, f);
            },
            [](GameObject& go) -> Component* { return go.GetComponent<T>(); });
    }
    // A kind of transform: a template node naming it creates its object with
    // it, and its fields set up that transform.
    template <class T>
    static void RegisterTransform(const std::string& typeName, std::function<void(T&, const Fields&)> setup = {}) {
        static_assert(std::is_base_of_v<Transform, T>);
        Entry e;
        e.make = [](const std::string& name, Transform* parent) { return GameObject::CreateWith<T>(name, parent); };
        e.add = [setup = std::move(setup), typeName](GameObject& go, const Fields& f) {
            auto* t = dynamic_cast<T*>(go.transform());
            if (!t) throw std::invalid_argument(typeName + " must be the object's only kind of transform");
            if (setup) setup(*t, f);
        };
        e.find = [](GameObject& go) -> Component* { return dynamic_cast<T*>(go.transform()); };
        Add(typeName, std::move(e));
    }

    static const Entry* Find(const std::string& typeName);
    // Back to the built-in types.
    static void ResetForTests();

    // Field readers for setup functions; a missing field gives the default.
    static float GetFloat(const Fields& f, const char* name, float def = 0);
    static int GetInt(const Fields& f, const char* name, int def = 0);
    static bool GetBool(const Fields& f, const char* name, bool def = false);
    static std::string GetString(const Fields& f, const char* name, const std::string& def = {});
    static Vector3 GetVector3(const Fields& f, const char* name, Vector3 def = {});

private:
    static void Add(const std::string& typeName, Entry e);
};

}  // namespace platform
