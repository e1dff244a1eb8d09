#include "platform/addressables/ComponentRegistry.h"

#include <map>
#include <stdexcept>

namespace platform {

namespace {

void SetUpTransform(Transform& t, const ComponentRegistry::Fields& f) {
    t.set_localPosition(ComponentRegistry::GetVector3(f, "localPosition", t.localPosition()));
    if (f.HasMember("localEulerAngles")) {
        Vector3 e = ComponentRegistry::GetVector3(f, "localEulerAngles");
        t.set_localRotation(Quaternion::Euler(e.x, e.y, e.z));
    }
    t.set_localScale(ComponentRegistry::GetVector3(f, "localScale", t.localScale()));
}

std::map<std::string, ComponentRegistry::Entry, std::less<>> BuiltIns() {
    std::map<std::string, ComponentRegistry::Entry, std::less<>> m;
    m["Transform"] = {[](GameObject& go, const ComponentRegistry::Fields& f) { SetUpTransform(*go.transform(), f); },
                      [](const std::string& name, Transform* parent) { return GameObject::Create(name, parent); },
                      [](GameObject& go) -> Component* { return go.transform(); }};
    return m;
}

auto& Table() {
    static auto table = BuiltIns();
    return table;
}

const rapidjson::Value* Member(const ComponentRegistry::Fields& f, const char* name) {
    if (!f.IsObject()) return nullptr;
    auto it = f.FindMember(name);
    return it == f.MemberEnd() ? nullptr : &it->value;
}

[[noreturn]] void Bad(const char* name, const char* what) {
    throw std::invalid_argument(std::string("field \"") + name + "\" must be " + what);
}

}  // namespace

void ComponentRegistry::Register(const std::string& typeName, AddFn add, FindFn find) {
    Add(typeName, {std::move(add), {}, std::move(find)});
}

void ComponentRegistry::Add(const std::string& typeName, Entry e) {
    if (typeName.empty() || !e.add) throw std::invalid_argument("a component type needs a name and a setup");
    Table()[typeName] = std::move(e);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& typeName) {
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : &it->second;
}

void ComponentRegistry::ResetForTests() { Table() = BuiltIns(); }

float ComponentRegistry::GetFloat(const Fields& f, const char* name, float def) {
    const auto* v = Member(f, name);
    if (!v) return def;
    if (!v->IsNumber()) Bad(name, "a number");
    return v->GetFloat();
}

int ComponentRegistry::GetInt(const Fields& f, const char* name, int def) {
    const auto* v = Member(f, name);
    if (!v) return def;
    if (!v->IsInt()) Bad(name, "an integer");
    return v->GetInt();
}

bool ComponentRegistry::GetBool(const Fields& f, const char* name, bool def) {
    const auto* v = Member(f, name);
    if (!v) return def;
    if (!v->IsBool()) Bad(name, "true or false");
    return v->GetBool();
}

std::string ComponentRegistry::GetString(const Fields& f, const char* name, const std::string& def) {
    const auto* v = Member(f, name);
    if (!v) return def;
    if (!v->IsString()) Bad(name, "a string");
    return {v->GetString(), v->GetStringLength()};
}

Vector3 ComponentRegistry::GetVector3(const Fields& f, const char* name, Vector3 def) {
    const auto* v = Member(f, name);
    if (!v) return def;
    if (!v->IsArray() || v->Size() < 2 || v->Size() > 3) Bad(name, "an array of 2 or 3 numbers");
    float c[3] = {0, 0, 0};
    for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
        if (!(*v)[i].IsNumber()) Bad(name, "an array of 2 or 3 numbers");
        c[i] = (*v)[i].GetFloat();
    }
    return {c[0], c[1], c[2]};
}

}  // namespace platform
