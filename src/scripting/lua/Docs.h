#pragma once
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace lua {

// What the bindings record, at bind time only, for the script author's
// reference: nothing here is read on the call path.

// A Lua kind as text ("integer", "{string}", "Transform?"). A bound class is
// kept as its C++ type and named when the reference is written, because a
// class may be bound after the member that names it; each kClassMark in
// `text` stands for the next entry of `classes`.
struct TypeText {
    static constexpr char kClassMark = '\x01';
    std::string text;
    std::vector<std::type_index> classes;
};

// One overload: the arguments it reads and what it gives back (the return
// value, then the out and ref parameters).
struct Signature {
    std::vector<TypeText> args;
    std::vector<TypeText> results;
    std::string note;
};

struct MemberDoc {
    // Value: read on the class table without a call (`Name.key`).
    enum class Kind { Static, Method, Property, Value };
    Kind kind;
    std::string name;
    std::string section;
    std::vector<Signature> overloads;  // statics and methods
    // Properties and values: the type read or written, and the note. A value
    // has `write` when it is stored in the class table, which scripts may overwrite.
    std::optional<TypeText> read, write;
    std::string note;
};

struct ClassDoc {
    std::string name;
    std::string base;
    std::vector<MemberDoc> members;  // in binding order, one entry per name and kind

    MemberDoc& Member(MemberDoc::Kind kind, const std::string& name, const std::string& section);
};

// A global table of named integers.
struct ConstantsDoc {
    std::vector<std::pair<std::string, long long>> values;
    std::string note;
};

struct GlobalDoc {
    std::string name;
    std::vector<Signature> overloads;
};

struct Docs {
    std::map<std::string, ClassDoc> classes;
    std::map<std::string, ConstantsDoc> constants;
    std::vector<GlobalDoc> globals;  // in binding order

    ClassDoc& Class(const std::string& name, const std::string& base);
    GlobalDoc& Global(const std::string& name);
};

}  // namespace lua
