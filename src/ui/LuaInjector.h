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

    // A template names a value by a path of object names from the injector's
    // object and, for a component, by its kind: the object's component of
    // kind `componentType`, found through the kinds registered here and then
    // through the template registry (platform::ComponentRegistry); null when
    // it has none. Templates record the kind of each injection for reading
    // the template back ("" for the object itself).
    static platform::Component* FindComponent(platform::GameObject& go, const std::string& componentType);
    std::vector<std::string> templateKinds;

    // Component kinds a template may name as values besides the registry's.
    using Finder = std::function<platform::Component*(platform::GameObject&)>;
    static void RegisterComponentType(const std::string& typeName, Finder find);
    template <class T>
    static void RegisterComponentType(const std::string& typeName) {
        RegisterComponentType(
            typeName, [](platform::GameObject& go) -> platform::Component* { return go.GetComponent<T>(); });
    }
    static void ResetComponentTypesForTests();

    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;
};
