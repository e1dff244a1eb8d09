#include "scripting/ScriptReference.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "scripting/lua/StateData.h"

namespace {

using lua::ClassDoc;
using lua::MemberDoc;
using lua::Signature;
using lua::TypeText;

constexpr std::string_view kFirstClass = "LuaUtility";

// The kind with every bound class named; a class never bound reads as userdata.
std::string Name(const lua::StateData& data, const TypeText& t) {
    std::string out;
    size_t next = 0;
    for (char c : t.text) {
        if (c != TypeText::kClassMark) {
            out += c;
            continue;
        }
        const lua::ClassInfo* cls = next < t.classes.size() ? data.Find(t.classes[next]) : nullptr;
        out += cls ? cls->name : "userdata";
        ++next;
    }
    return out;
}

std::string List(const lua::StateData& data, const std::vector<TypeText>& types) {
    std::string out;
    for (size_t i = 0; i < types.size(); ++i) out += (i ? ", " : "") + Name(data, types[i]);
    return out;
}

void Note(std::string& out, const std::string& note) {
    if (!note.empty()) out += ": " + note;
    out += "\n";
}

void Call(std::string& out, const lua::StateData& data, const std::string& name, const Signature& sig) {
    out += "- `" + name + "(" + List(data, sig.args) + ")";
    if (!sig.results.empty()) out += " -> " + List(data, sig.results);
    out += "`";
    Note(out, sig.note);
}

void Property(std::string& out, const lua::StateData& data, const MemberDoc& m) {
    const TypeText& shown = m.read ? *m.read : *m.write;
    out += "- `" + m.name + ": " + Name(data, shown) + "`";
    if (m.read && m.write) {
        std::string written = Name(data, *m.write);
        out +=
            written == Name(data, *m.read) ? ", read/write" : ", read/write (written as `" + written + "`)";
    } else {
        out += m.read ? ", read-only" : ", write-only";
    }
    Note(out, m.note);
}

void Members(std::string& out, const lua::StateData& data, const ClassDoc& cls, const std::string& section) {
    struct Group {
        MemberDoc::Kind kind;
        const char* title;
    };
    for (Group g :
         {Group{MemberDoc::Kind::Value, "Values"}, Group{MemberDoc::Kind::Static, "Statics"},
          Group{MemberDoc::Kind::Method, "Methods"}, Group{MemberDoc::Kind::Property, "Properties"}}) {
        bool first = true;
        for (const MemberDoc& m : cls.members) {
            if (m.kind != g.kind || m.section != section) continue;
            if (first) out += std::string("\n") + g.title + ":\n\n";
            first = false;
            switch (m.kind) {
                case MemberDoc::Kind::Value:
                    out += "- `" + cls.name + "." + m.name + ": " + Name(data, *m.read) + "`";
                    if (!m.write) out += ", read-only";
                    Note(out, m.note);
                    break;
                case MemberDoc::Kind::Static:
                    for (const Signature& sig : m.overloads) Call(out, data, cls.name + "." + m.name, sig);
                    break;
                case MemberDoc::Kind::Method:
                    for (const Signature& sig : m.overloads) Call(out, data, ":" + m.name, sig);
                    break;
                case MemberDoc::Kind::Property:
                    Property(out, data, m);
                    break;
            }
        }
    }
}

void Class(std::string& out, const lua::StateData& data, const ClassDoc& cls) {
    out += "\n## " + cls.name + "\n";
    if (!cls.base.empty()) out += "\nDerives from `" + cls.base + "`.\n";
    // The families in the order they were bound.
    std::vector<std::string> sections;
    for (const MemberDoc& m : cls.members)
        if (std::find(sections.begin(), sections.end(), m.section) == sections.end())
            sections.push_back(m.section);
    bool named = sections.size() > 1 || (!sections.empty() && !sections.front().empty());
    for (const std::string& s : sections) {
        if (named) out += "\n### " + (s.empty() ? std::string("Other members") : s) + "\n";
        Members(out, data, cls, s);
    }
}

}  // namespace

std::string WriteScriptReference(lua_State* L) {
    const lua::StateData& data = lua::StateData::Of(L);
    const lua::Docs& docs = data.docs();
    std::string out =
        "# Script reference\n"
        "\n"
        "Everything the scripts reach from C++, written by `tools/scriptref` from the\n"
        "bindings; do not edit it by hand (see docs/scripting.md).\n"
        "\n"
        "Kinds: `boolean`, `integer`, `number`, `string`, `function`, `table`, `any`\n"
        "(any value), `nil`; `{T}` is a list of T, `T?` is T or nil, a class name is an\n"
        "instance of it. After `->` come the results: the return value, then the out\n"
        "and ref parameters. `Name.Member(...)` is called on the class table and\n"
        "values are read from it (`Name.key`); `:Member(...)` is called on an instance,\n"
        "and properties are read and written on an instance by name.\n";

    if (auto it = docs.classes.find(std::string(kFirstClass)); it != docs.classes.end())
        Class(out, data, it->second);

    if (!docs.constants.empty()) {
        out += "\n## Constant tables\n\n";
        for (const auto& [name, table] : docs.constants) {
            out += "- `" + name + "`:";
            for (size_t i = 0; i < table.values.size(); ++i)
                out += std::string(i ? "," : "") + " `" + table.values[i].first + "` " +
                       std::to_string(table.values[i].second);
            Note(out, table.note);
        }
    }
    if (!docs.globals.empty()) {
        out += "\n## Global functions\n\n";
        for (const lua::GlobalDoc& g : docs.globals)
            for (const Signature& sig : g.overloads) Call(out, data, g.name, sig);
    }

    for (const auto& [name, cls] : docs.classes)
        if (name != kFirstClass) Class(out, data, cls);
    return out;
}
