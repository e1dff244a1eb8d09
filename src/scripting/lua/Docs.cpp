/*
 * Finds or creates the reference entries that bindings fill in, so binding a name again extends
 * its entry.
 */
#include "scripting/lua/Docs.h"

#include <algorithm>

namespace lua {

MemberDoc& ClassDoc::Member(MemberDoc::Kind kind, const std::string& key, const std::string& section) {
    auto it = std::find_if(members.begin(), members.end(),
                           [&](const MemberDoc& m) { return m.kind == kind && m.name == key; });
    // A repeated member keeps its first section; the new one is ignored.
    if (it != members.end()) return *it;
    MemberDoc& m = members.emplace_back();
    m.kind = kind;
    m.name = key;
    m.section = section;
    return m;
}

ClassDoc& Docs::Class(const std::string& name, const std::string& base) {
    // The Class builder keeps a pointer to this entry; map insertions never move it.
    ClassDoc& cls = classes[name];
    if (cls.name.empty()) {
        cls.name = name;
        cls.base = base;
    }
    return cls;
}

GlobalDoc& Docs::Global(const std::string& name) {
    auto it =
        std::find_if(globals.begin(), globals.end(), [&](const GlobalDoc& g) { return g.name == name; });
    if (it != globals.end()) return *it;
    // Growing the vector can invalidate references returned earlier.
    GlobalDoc& g = globals.emplace_back();
    g.name = name;
    return g;
}

}  // namespace lua
