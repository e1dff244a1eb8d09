/*
 * Puts an object into a script table at the place a text key describes. A key without `#` is
 * walked name by name from the root; one with it picks an indexed entry of the first table, then
 * walks the names left. A key that cannot be resolved leaves through Fail, which throws before
 * anything is stored, so the code after a check can rely on the table.
 */
#include "ui/Injection.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace {

[[noreturn]] void Fail(const std::string& key, const std::string& why) {
    throw std::invalid_argument("injection \"" + key + "\": " + why);
}

int ParseIndex(const std::string& key, std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars takes neither leading blanks nor a plus sign, so both are removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end check rejects trailing text: "12x" parses as 12 but stops early.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        Fail(key, "\"" + std::string(text) + "\" is not a 32-bit integer");
    return n;
}

// Walks the dotted path inside `t` and sets its last name.
void SetAtPath(IScriptTable& t, std::string_view path, const std::string& key, platform::Object* v,
               bool asComp) {
    // Owns the table `at` points to; the previous one is released after GetTable on it has
    // returned.
    std::unique_ptr<IScriptTable> held;
    IScriptTable* at = &t;
    for (size_t dot; (dot = path.find('.')) != std::string_view::npos; path.remove_prefix(dot + 1)) {
        std::string_view name = path.substr(0, dot);
        held = at->GetTable(name);
        if (!held) Fail(key, "no table \"" + std::string(name) + "\"");
        at = held.get();
    }
    at->Set(path, v, asComp);
}

}  // namespace

void Injection::Inject(IScriptTable& t) const {
    platform::Object* v = value.get();
    size_t hash = key.find('#');
    if (hash == std::string::npos) {
        SetAtPath(t, key, key, v, asComponent);
        return;
    }
    std::string_view head = std::string_view(key).substr(0, hash);
    int index = ParseIndex(key, std::string_view(key).substr(hash + 1));
    size_t dot = head.find('.');
    // The index belongs to the first name, not the last: "grid.cell.icon#2" sets
    // t.grid[2].cell.icon.
    std::string_view first = head.substr(0, dot);
    auto list = t.GetTable(first);
    if (!list) Fail(key, "no table \"" + std::string(first) + "\"");
    if (dot == std::string_view::npos) {
        list->Set(index, v, asComponent);
        return;
    }
    auto row = list->GetTable(index);
    if (!row) Fail(key, "no table \"" + std::string(first) + "[" + std::to_string(index) + "]\"");
    SetAtPath(*row, head.substr(dot + 1), key, v, asComponent);
}
