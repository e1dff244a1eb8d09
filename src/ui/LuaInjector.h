#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "ui/Injection.h"

// Names the objects and components of a template for its script, and writes
// them into a script table.
class LuaInjector : public platform::Behaviour {
public:
    std::vector<Injection> injections;

    // Every injection in order, so a later key overwrites an earlier equal one.
    void Inject(IScriptTable& t);
    // The value of the first injection whose key is exactly `name`; null when none.
    platform::Object* GetObject(std::string_view name);

    // Templates name a value by a path of object names from the injector's
    // object ("" for itself) and, for a component, by its type name. Such a
    // value is looked up when the object wakes, or at first use if earlier.
    void AddTemplateInjection(Injection injection, std::string path, std::string componentType);

    // Component kinds a template may name as values, besides every kind the
    // template registry (platform::ComponentRegistry) can find, which is asked
    // when this table has no entry.
    using Finder = std::function<platform::Component*(platform::GameObject&)>;
    static void RegisterComponentType(const std::string& typeName, Finder find);
    template <class T>
    static void RegisterComponentType(const std::string& typeName) {
        RegisterComponentType(
            typeName, [](platform::GameObject& go) -> platform::Component* { return go.GetComponent<T>(); });
    }
    static void ResetComponentTypesForTests();

    void Awake() override { ResolvePending(); }
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    struct Pending {
        size_t index;
        std::string path, componentType;
    };
    void ResolvePending();

    std::vector<Pending> pending_;
};
