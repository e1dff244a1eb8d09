#include "ui/LuaInjector.h"

#include <map>

#include "framework/EzDebug.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "ui/RemapRef.h"

using namespace platform;

namespace {

std::map<std::string, LuaInjector::Finder, std::less<>> BuiltInTypes() {
    std::map<std::string, LuaInjector::Finder, std::less<>> m;
    m["Transform"] = [](GameObject& go) -> Component* { return go.transform(); };
    m["RectTransform"] = [](GameObject& go) -> Component* {
        return dynamic_cast<RectTransform*>(go.transform());
    };
    return m;
}

auto& Types() {
    static auto types = BuiltInTypes();
    return types;
}

}  // namespace

void LuaInjector::Inject(IScriptTable& t) {
    ResolvePending();
    for (const Injection& i : injections) i.Inject(t);
}

Object* LuaInjector::GetObject(std::string_view name) {
    ResolvePending();
    for (const Injection& i : injections)
        if (i.key == name) return i.value.get();
    return nullptr;
}

void LuaInjector::AddTemplateInjection(Injection injection, std::string path, std::string componentType) {
    injections.push_back(std::move(injection));
    pending_.push_back({injections.size() - 1, std::move(path), std::move(componentType)});
}

void LuaInjector::RegisterComponentType(const std::string& typeName, Finder find) {
    Types()[typeName] = std::move(find);
}

void LuaInjector::ResetComponentTypesForTests() {
    Types() = BuiltInTypes();
}

void LuaInjector::ResolvePending() {
    if (pending_.empty() || IsDestroyed()) return;
    auto pending = std::move(pending_);
    pending_.clear();
    for (const Pending& p : pending) {
        if (p.index >= injections.size()) continue;
        Injection& inj = injections[p.index];
        Transform* at = p.path.empty() ? transform() : transform()->Find(p.path);
        if (!at) {
            EzDebug::LogError("LuaInjector {0}: no object \"{1}\" for \"{2}\"", gameObject()->name(), p.path,
                              inj.key);
            continue;
        }
        if (p.componentType.empty()) {
            inj.value = at->gameObject();
            continue;
        }
        Component* c = nullptr;
        if (auto type = Types().find(p.componentType); type != Types().end())
            c = type->second(*at->gameObject());
        else if (const auto* kind = ComponentRegistry::Find(p.componentType); kind && kind->find)
            c = kind->find(*at->gameObject());
        if (!c)
            EzDebug::LogError("LuaInjector {0}: no {1} on \"{2}\" for \"{3}\"", gameObject()->name(),
                              p.componentType, p.path, inj.key);
        inj.value = c;
    }
}

std::unique_ptr<Component> LuaInjector::Clone() const {
    auto c = std::make_unique<LuaInjector>();
    c->injections = injections;
    c->pending_ = pending_;
    return c;
}

void LuaInjector::RemapReferences(const ReferenceMap& map) {
    for (Injection& i : injections) RemapRef(i.value, map);
}
