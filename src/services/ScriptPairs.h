#pragma once
#include <optional>
#include <string>
#include <vector>

// The entries of a script table in the table's iteration order, as the
// services read them: a key or value that is not text is empty.
struct ScriptPair {
    std::optional<std::string> key, value;
    bool IsText() const { return key && value; }
};
using ScriptPairs = std::vector<ScriptPair>;
