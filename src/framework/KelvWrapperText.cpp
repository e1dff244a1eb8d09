/*
 * Splits text into views and converts them to numbers strictly, through one template shared by
 * both number types.
 */
#include "framework/KelvWrapperText.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

namespace KelvWrapperText {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Malformed(std::string_view text) {
    throw std::invalid_argument("Input string was not in a correct format: '" + std::string(text) + "'");
}

template <class T>
T ParseNumber(std::string_view text) {
    std::string_view s = Trim(text);
    // from_chars takes no leading plus, so "+5" is read as 5; "+-5" keeps its plus and is refused.
    if (!s.empty() && s.front() == '+' && s.size() > 1 && s[1] != '-') s.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Trailing characters and out-of-range values fail too: "12a" throws rather than giving 12.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) Malformed(text);
    return value;
}

}  // namespace

// The parts point into the caller's text, which must outlive them. Empty parts are kept, so "a;;b"
// gives three and empty text gives one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

int ParseInt(std::string_view text) { return ParseNumber<int>(text); }
float ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

}  // namespace KelvWrapperText
