#pragma once
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include <rapidjson/document.h>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/addressables/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TemplateLinks.h"

// Reading and writing the lists of records some template fields hold (a
// button's looks, an injector's values): every record an object with only
// the members its field knows, written back whole in one canonical form.
namespace templaterecords {

// The records of a list field; throws std::invalid_argument on anything else
// and on a member the record does not know.
inline const rapidjson::Value& Records(const rapidjson::Value& v, std::initializer_list<const char*> members) {
    if (!v.IsArray()) platform::fieldcodec::Bad("an array of objects");
    for (const auto& r : v.GetArray()) {
        if (!r.IsObject()) platform::fieldcodec::Bad("an array of objects");
        for (const auto& m : r.GetObject()) {
            bool known = false;
            for (const char* name : members) known = known || m.name == name;
            if (!known) throw std::invalid_argument(std::string("a record has no member \"") + m.name.GetString() + "\"");
        }
    }
    return v;
}

// A member of a record through its codec, `def` when left out.
template <class V>
V Get(const rapidjson::Value& record, const char* name, V def) {
    auto it = record.FindMember(name);
    if (it == record.MemberEnd()) return def;
    try {
        return platform::FieldCodec<V>::Read(it->value);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(std::string("\"") + name + "\" " + e.what());
    }
}

// A path member ("" for the owner's object itself); empty when left out or null.
inline bool Path(const rapidjson::Value& record, const char* name, std::string& path) {
    auto it = record.FindMember(name);
    if (it == record.MemberEnd() || it->value.IsNull()) return false;
    if (!it->value.IsString()) throw std::invalid_argument(std::string("\"") + name + "\" must be a path (a string)");
    path.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// Makes a link of a record once the template is built: `bind` answers false
// when the object at the path has nothing for it.
inline void DeferLink(platform::Component& owner, const std::string& field, const std::string& path,
                      std::function<bool(platform::GameObject&)> bind) {
    platform::TemplateLinks::Defer(&owner, field, path, [field, bind = std::move(bind)](platform::GameObject& go) {
        if (!bind(go)) throw std::invalid_argument("\"" + go.name() + "\" has nothing for \"" + field + "\"");
    });
}

// {"a": <json>, "b": <json>} from members already written as JSON.
inline std::string Record(std::initializer_list<std::pair<const char*, std::string>> members) {
    std::string s = "{";
    for (const auto& [name, json] : members) {
        if (s.size() > 1) s += ", ";
        s += platform::fieldcodec::Quote(name) + ": " + json;
    }
    return s + "}";
}

template <class List, class Write>
std::string Array(const List& list, Write write) {
    std::string s = "[";
    for (const auto& e : list) {
        if (s.size() > 1) s += ", ";
        s += write(e);
    }
    return s + "]";
}

template <class V>
std::string Json(const V& v) {
    return platform::FieldCodec<V>::Write(v);
}

}  // namespace templaterecords
