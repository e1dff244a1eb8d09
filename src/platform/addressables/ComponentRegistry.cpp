/*
 * Keeps one table of component types by name, and does the shared work of setting and reading back
 * their fields. Kinds arrive through Register or Describe, which both end in Add; Find then hands
 * out the entry whose add callable builds the component. For a described kind that callable runs
 * ApplyFields and afterwards the kind's Then step. Bad field values travel as
 * std::invalid_argument, and the first words of the message decide how ApplyFields completes it.
 * Links are only queued while fields are applied and are bound later.
 */
#include "platform/addressables/ComponentRegistry.h"

#include <map>
#include <stdexcept>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/ui/TemplateLinks.h"

namespace platform {

// The writer adds the surrounding quotes and the escapes, so a"b comes back as "a\"b". Both sizes
// are passed on, so a zero byte in the text does not cut it short.
std::string fieldcodec::Quote(const std::string& s) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    return {buf.GetString(), buf.GetSize()};
}

namespace {

using CR = ComponentRegistry;

// The map gives lookup by name and iterates alphabetically; order holds the same names as first
// registered, which is what Kinds reports.
struct Table {
    std::map<std::string, CR::Entry, std::less<>> entries;
    std::vector<std::string> order;
};

void RegisterBuiltIns();

Table& TheTable() {
    static Table table;
    // The flag is set before the call because RegisterBuiltIns reaches Add, which calls this
    // function again; set afterwards, it would recurse without end. Seeding inside the initializer
    // of table would re-enter that initializer.
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        RegisterBuiltIns();  // comes back here, seeded
    }
    return table;
}

const rapidjson::Value* Member(const CR::Fields& f, const char* name) {
    // FindMember may only be called on an object, so any other JSON value counts as having no
    // fields. The pointer returned points into f.
    if (!f.IsObject()) return nullptr;
    auto it = f.FindMember(name);
    return it == f.MemberEnd() ? nullptr : &it->value;
}

[[noreturn]] void Bad(const char* name, const char* what) {
    throw std::invalid_argument(std::string("field \"") + name + "\" must be " + what);
}

}  // namespace

void ComponentRegistry::Register(const std::string& typeName, AddFn add, FindFn find) {
    // The second member, make, stays empty, which marks the kind as no transform. find may be
    // empty too, so test it before calling.
    Entry e{std::move(add), {}, std::move(find), {}};
    e.info.described = false;
    Add(typeName, std::move(e));
}

void ComponentRegistry::Add(const std::string& typeName, Entry e) {
    if (typeName.empty() || !e.add) throw std::invalid_argument("a component type needs a name and a setup");
    Table& t = TheTable();
    // Checked before the insert below: registering a name again replaces its entry but keeps its
    // first place in the order.
    if (!t.entries.count(typeName)) t.order.push_back(typeName);
    t.entries[typeName] = std::move(e);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& typeName) {
    auto& entries = TheTable().entries;
    // The pointer stays usable across later registrations, since map nodes do not move, but
    // ResetForTests destroys what it points to.
    auto it = entries.find(typeName);
    return it == entries.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Kinds() { return TheTable().order; }

void ComponentRegistry::ResetForTests() {
    TheTable() = Table{};
    RegisterBuiltIns();
}

std::vector<std::pair<int, std::string>> ComponentRegistry::Numbered(std::initializer_list<const char*> names) {
    std::vector<std::pair<int, std::string>> out;
    // The size before each insert is the next number, so {"off", "on"} gives 0 off and 1 on.
    for (const char* n : names) out.emplace_back(static_cast<int>(out.size()), n);
    return out;
}

std::vector<std::pair<int, std::string>> ComponentRegistry::Range(int first, int last) {
    std::vector<std::pair<int, std::string>> out;
    for (int i = first; i <= last; ++i) out.emplace_back(i, "");
    return out;
}

FieldInfo ComponentRegistry::EnumInfo(const char* name, const std::vector<std::pair<int, std::string>>& values,
                                      std::string doc) {
    FieldInfo f;
    f.name = name;
    f.doc = std::move(doc);
    // One meaning is enough to list the values one by one: "0 off, 1 on". With none, as from
    // Range(1, 4), the type reads "integer 1 to 4", which takes the first and last values as the
    // bounds.
    bool named = false;
    for (const auto& [v, meaning] : values) named = named || !meaning.empty();
    if (named) {
        for (const auto& [v, meaning] : values) {
            if (!f.type.empty()) f.type += ", ";
            f.type += std::to_string(v) + " " + meaning;
        }
    } else if (!values.empty()) {
        f.type = "integer " + std::to_string(values.front().first) + " to " + std::to_string(values.back().first);
    }
    // The two values at the ends: a fresh component holds at most one of them.
    if (!values.empty())
        f.samples = {std::to_string(values.front().first), std::to_string(values.back().first)};
    return f;
}

int ComponentRegistry::CheckEnum(const std::string& name, const rapidjson::Value& v,
                                 const std::vector<std::pair<int, std::string>>& values) {
    // A number written as 1.0 is not an int to rapidjson and is refused, even where 1 is allowed.
    if (v.IsInt())
        for (const auto& [value, meaning] : values)
            if (value == v.GetInt()) return value;
    std::string allowed;
    // A run without gaps is shortened. For 0, 1, 2 the span 2 - 0 + 1 equals the count 3, giving
    // "0 to 2"; for 0, 2, 4 the span is 5, giving "0 or 2 or 4". This relies on distinct values in
    // ascending order.
    if (values.size() > 1 && values.back().first - values.front().first + 1 == static_cast<int>(values.size()))
        allowed = std::to_string(values.front().first) + " to " + std::to_string(values.back().first);
    else
        for (const auto& [value, meaning] : values) allowed += (allowed.empty() ? "" : " or ") + std::to_string(value);
    Bad(name.c_str(), allowed.c_str());
}

std::string ComponentRegistry::LinkTypeName(const std::string& kind) { return "`" + kind + "`"; }

std::string ComponentRegistry::LinkPath(const Component& owner, const GameObject* target) {
    if (!target) return "null";
    auto up = [](const GameObject* go) -> const GameObject* {
        Transform* p = go->transform()->parent();
        return p ? p->gameObject() : nullptr;
    };
    // Up from the owner to the nearest object the target is below, then down.
    std::string ups;
    // With the owner at Root/A/B and the target at Root/C/D, B and A are not above the target, so
    // ups grows to "../..". At Root, down is "C/D" and the result is "../../C/D". The owner's own
    // object gives an empty path.
    for (const GameObject* base = owner.gameObject(); base; base = up(base), ups += ups.empty() ? ".." : "/..") {
        std::string down;
        for (const GameObject* at = target; at; at = up(at)) {
            if (at == base) {
                std::string path = ups;
                if (!down.empty()) path += (path.empty() ? "" : "/") + down;
                return fieldcodec::Quote(path);
            }
            down = down.empty() ? at->name() : at->name() + "/" + down;
        }
    }
    // Reached when the two objects share no ancestor; the text is for reading, not a path to
    // follow.
    return fieldcodec::Quote("<elsewhere>/" + target->name());
}

void ComponentRegistry::ApplyFields(Component& c, const std::vector<FieldInfo>& fields, const Fields& f) {
    if (!f.IsObject()) return;
    // All names are checked before any field is set, so an unknown name leaves the component as it
    // was.
    for (const auto& m : f.GetObject()) {
        bool known = false;
        for (const auto& fi : fields) known = known || fi.name == m.name.GetString();
        if (!known) throw std::invalid_argument(std::string("no field \"") + m.name.GetString() + "\"");
    }
    // In the order the kind lists them, so a range is set before a value in it.
    for (const auto& info : fields) {
        const auto* v = Member(f, info.name.c_str());
        if (!v || !info.apply) continue;  // a field without its own setter is read by the kind's Then step
        try {
            info.apply(c, *v);
        } catch (const std::invalid_argument& e) {
            // "must be a number" becomes: field "size" must be a number. A message that already
            // starts with the field passes unchanged, so a name is not put in twice; other texts
            // follow a colon. Setters should word their errors to suit.
            std::string what = e.what();
            if (what.rfind("must be", 0) == 0) throw std::invalid_argument("field \"" + info.name + "\" " + what);
            if (what.rfind("field \"", 0) == 0) throw;
            throw std::invalid_argument("field \"" + info.name + "\": " + what);
        }
    }
}

void ComponentRegistry::DeferLink(Component& owner, const std::string& field, const rapidjson::Value& path,
                                  std::function<bool(Component&, GameObject&)> bind) {
    if (!path.IsString()) throw std::invalid_argument("must be a path (a string)");
    // The callback holds owner by reference, so the component must still exist when the link is
    // bound. The target is looked for only then, so a Then step cannot count on it being set.
    TemplateLinks::Defer(&owner, field, path.GetString(), [&owner, field, bind = std::move(bind)](GameObject& go) {
        if (!bind(owner, go))
            throw std::invalid_argument("\"" + go.name() + "\" has nothing for \"" + field + "\"");
    });
}

float ComponentRegistry::GetFloat(const Fields& f, const char* name, float def) {
    const auto* v = Member(f, name);
    if (!v) return def;
    // A missing field gives the default, but one of the wrong type throws, even if it is null.
    // Integers are accepted here as numbers.
    if (!v->IsNumber()) Bad(name, "a number");
    return v->GetFloat();
}

int ComponentRegistry::GetInt(const Fields& f, const char* name, int def) {
    const auto* v = Member(f, name);
    if (!v) return def;
    // Fractions and values beyond 32 bits fail this test, so nothing is rounded or cut.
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
    return v ? FieldCodec<Vector3>::Read(*v) : def;
}

namespace {

// Euler angles in degrees, read back from the rotation.
struct EulerAngles {
    // Only the rotation is stored, and many angle triples describe the same one, so Get can return
    // other angles than Set was given.
    static Vector3 Get(const Transform& t) { return t.localRotation().eulerAngles(); }
    static void Set(Transform& t, Vector3 e) { t.set_localRotation(Quaternion::Euler(e.x, e.y, e.z)); }
};

// The plain transform every object has unless a template names another kind.
void RegisterBuiltIns() {
    // The temporary Kind registers itself in its destructor at the end of this statement. The
    // angles name Vector3 because a value type cannot be deduced from plain callables.
    ComponentRegistry::Kind<Transform>("Transform", "Position, rotation and scale of an object in its parent.")
        .Field("localPosition", &Transform::localPosition, &Transform::set_localPosition, "Position in the parent.")
        .Field<Vector3>("localEulerAngles", EulerAngles::Get, EulerAngles::Set,
                        "Rotation as angles in degrees about x, y and z.")
        .Field("localScale", &Transform::localScale, &Transform::set_localScale, "Scale on each axis.");
}

}  // namespace

}  // namespace platform
