#pragma once
#include <cctype>
#include <string>
#include <string_view>

// Splits an engine log line "yyyy/MM/dd HH:mm:ss:fff:[thread] ||...text" into its
// thread id and text; false when the line does not have that shape.
inline bool ParsePrefixedLine(std::string_view line, int* threadId = nullptr, std::string* text = nullptr) {
    constexpr std::string_view shape = "dddd/dd/dd dd:dd:dd:ddd:[";
    if (line.size() < shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
        if (shape[i] == 'd' ? !digit : line[i] != shape[i]) return false;
    }
    size_t at = shape.size(), close = line.find(']', at);
    if (close == std::string_view::npos || close == at) return false;
    int id = 0;
    for (size_t i = at; i < close; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
        id = id * 10 + (line[i] - '0');
    }
    constexpr std::string_view sep = " ||...";
    if (line.substr(close + 1, sep.size()) != sep) return false;
    if (threadId) *threadId = id;
    if (text) *text = std::string(line.substr(close + 1 + sep.size()));
    return true;
}
