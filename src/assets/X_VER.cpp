#include "assets/X_VER.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "platform/text/Format.h"

std::string_view TrimBlanks(std::string_view t) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

namespace {

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

}  // namespace

bool ParseInt32(std::string_view text, int32_t& out) {
    return ParseWhole(text, out);
}
bool ParseInt64(std::string_view text, int64_t& out) {
    return ParseWhole(text, out);
}

bool X_VER::FromStr(std::string_view text) {
    int32_t parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t dot = text.find('.', start);
        bool last = i == 2;
        if (last != (dot == std::string_view::npos)) {
            Invalid();
            return false;
        }
        std::string_view part = text.substr(start, last ? std::string_view::npos : dot - start);
        if (!ParseInt32(part, parts[i])) {
            Invalid();
            return false;
        }
        start = dot + 1;
    }
    iVer0 = parts[0];
    iVer1 = parts[1];
    iVer2 = parts[2];
    return true;
}

void X_VER::Inc(int max) {
    if (IsInvalid()) return;
    max = std::min(max, 256);
    if (++iVer2 >= max) {
        iVer2 = 0;
        if (++iVer1 >= max) {
            iVer1 = 0;
            ++iVer0;
        }
    }
}

std::string X_VER::ToString() const {
    return platform::Format("{0}.{1}.{2}", iVer0, iVer1, iVer2);
}

bool X_VER::operator<(const X_VER& o) const {
    return std::tie(iVer0, iVer1, iVer2) < std::tie(o.iVer0, o.iVer1, o.iVer2);
}
