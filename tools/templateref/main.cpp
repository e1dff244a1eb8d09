// templateref [-o FILE | --check FILE]: the content author's reference of every
// component kind a template may name, with its fields, to stdout, into FILE,
// or compared with FILE.
#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

#include "app/ComponentTypes.h"
#include "platform/addressables/ComponentRegistry.h"
#include "ReferencePage.h"

namespace {

using CR = platform::ComponentRegistry;

// Table cells cannot hold a bare "|".
std::string Cell(const std::string& s) {
    // A type or doc such as "a|b" comes out as "a\|b"; unescaped, the bar would start a new
    // column.
    std::string out;
    for (char c : s) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

std::string Anchor(const std::string& kind) {
    std::string out;
    // Links to a heading use its lower-case form, so kind "Image" is linked as "#image". The cast
    // to unsigned char is needed because tolower is undefined for negative char values.
    for (char c : kind) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Reference() {
    // Has to precede Kinds below, which lists what has been registered.
    RegisterComponentTypes();
    std::ostringstream out;
    out << "# Template reference\n\n"
           "Every component kind a template may name, with the fields it takes. Generated from the\n"
           "registry by `templateref` (`cmake --build <build dir> --target update_template_reference`);\n"
           "a test fails while this page is stale. How templates are written is in content-format.md.\n\n"
           "A field left out keeps the component's own starting value. A field the kind does not list,\n"
           "a value of the wrong type or a link that finds nothing fails the load, naming the object's\n"
           "path and the field. Links (\"path to an object\") name another object of the same template by\n"
           "its path from the component's object: \"\" for the object itself, \"a/b\" below it; they are\n"
           "made once the whole template is built, also on inactive objects, and a clone's links point\n"
           "into the clone. Fields are set in the order listed.\n\n";
    auto kinds = CR::Kinds();
    // Sorting makes the text independent of registration order, so the comparison made by --check
    // does not fail over a mere reordering.
    std::sort(kinds.begin(), kinds.end());
    out << "Kinds: ";
    for (size_t i = 0; i < kinds.size(); ++i)
        out << (i ? ", " : "") << "[" << kinds[i] << "](#" << Anchor(kinds[i]) << ")";
    out << ".\n";
    for (const auto& kind : kinds) {
        // The name comes from Kinds itself, so the entry is used without a null test.
        const CR::Entry* e = CR::Find(kind);
        out << "\n## " << kind << "\n\n" << (e->info.doc.empty() ? "(not described)" : e->info.doc) << "\n";
        if (e->info.transform) out << "\nA kind of transform: the object is created with it, in place of `Transform`.\n";
        if (!e->info.needs.empty()) {
            out << "\nNeeds on the same object, listed before it:";
            for (size_t i = 0; i < e->info.needs.size(); ++i) out << (i ? ", " : " ") << "`" << e->info.needs[i] << "`";
            out << ".\n";
        }
        // A kind with no fields ends here, which avoids a table with a heading and no rows.
        if (e->info.fields.empty()) continue;
        out << "\n| field | type | what it does |\n|---|---|---|\n";
        // Fields keep the registry's order, unlike the kinds, because the page tells readers that
        // they are set in the order listed.
        for (const auto& f : e->info.fields)
            out << "| `" << f.name << "` | " << Cell(f.type) << " | " << Cell(f.doc) << " |\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    // Reference is passed uncalled: Run builds the page only once the arguments are accepted, and
    // an exception from it becomes a message and exit code 1.
    return reftool::Run(argc, argv, "templateref", "the template registry", "update_template_reference", Reference);
}
