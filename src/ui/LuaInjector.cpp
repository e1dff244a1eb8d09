/*
 * Hands a template's named values to its script, either all at once into a table or one by one by
 * key. Apart from the instances, one table of component kinds is shared by the whole program:
 * registration adds to it and FindComponent reads it.
 */
#include "ui/LuaInjector.h"

#include <map>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "ui/RemapRef.h"

using namespace platform;

namespace {

std::map<std::string, LuaInjector::Finder, std::less<>> BuiltInTypes() {
    std::map<std::string, LuaInjector::Finder, std::less<>> m;
    m["Transform"] = [](GameObject& go) -> Component* { return go.transform(); };
    m["RectTransform"] = [](GameObject& go) -> Component* {
        // Null when the object has a plain transform.
        return dynamic_cast<RectTransform*>(go.transform());
    };
    return m;
}

auto& Types() {
    // Built on first use, so a registration made during static initialization already finds the
    // built-in kinds.
    static auto types = BuiltInTypes();
    return types;
}

}  // namespace

void LuaInjector::Inject(IScriptTable& t) {
    for (const Injection& i : injections) i.Inject(t);
}

Object* LuaInjector::GetObject(std::string_view name) {
    for (const Injection& i : injections)
        if (i.key == name) return i.value.get();
    return nullptr;
}

Component* LuaInjector::FindComponent(GameObject& go, const std::string& componentType) {
    // A kind registered here decides alone: if its finder returns null, the template registry is
    // not asked.
    if (auto type = Types().find(componentType); type != Types().end()) return type->second(go);
    if (const auto* kind = ComponentRegistry::Find(componentType); kind && kind->find) return kind->find(go);
    return nullptr;
}

void LuaInjector::RegisterComponentType(const std::string& typeName, Finder find) {
    // Registering a name again replaces its finder, including a built-in one.
    Types()[typeName] = std::move(find);
}

void LuaInjector::ResetComponentTypesForTests() {
    Types() = BuiltInTypes();
}

std::unique_ptr<Component> LuaInjector::Clone() const {
    auto c = std::make_unique<LuaInjector>();
    c->injections = injections;
    c->templateKinds = templateKinds;
    return c;
}

void LuaInjector::RemapReferences(const ReferenceMap& map) {
    // Clone copies the references as they stand; this passes each value through the map.
    for (Injection& i : injections) RemapRef(i.value, map);
}
