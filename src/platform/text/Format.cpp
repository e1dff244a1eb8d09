#include "platform/text/Format.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace platform {

DateTime DateTime::Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

namespace {

std::string Pad(int v, size_t width) {
    std::string s = std::to_string(v);
    while (s.size() < width) s.insert(s.begin(), '0');
    return s;
}

// Date patterns: runs of y, M, d, H, m, s, f; anything else is copied.
std::string FormatDate(const DateTime& d, std::string_view pattern) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        switch (c) {
            case 'y': out += Pad(d.year, n); break;
            case 'M': out += Pad(d.month, n); break;
            case 'd': out += Pad(d.day, n); break;
            case 'H': out += Pad(d.hour, n); break;
            case 'm': out += Pad(d.minute, n); break;
            case 's': out += Pad(d.second, n); break;
            case 'f': out += Pad(d.millisecond, 3).substr(0, n); break;
            default: out.append(n, c);
        }
        i += n;
    }
    return out;
}

std::string FormatValue(const FormatArg::Value& v, std::string_view spec) {
    if (auto* d = std::get_if<DateTime>(&v)) return FormatDate(*d, spec.empty() ? "yyyy/MM/dd HH:mm:ss" : spec);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* u = std::get_if<uint64_t>(&v)) return std::to_string(*u);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", std::get<double>(v));
    return buf;
}

}  // namespace

std::string FormatArgs(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = format.find('}', i);
            if (close == std::string_view::npos) throw std::invalid_argument("format: unclosed '{'");
            std::string_view item = format.substr(i + 1, close - i - 1);
            size_t colon = item.find(':');
            std::string_view index = item.substr(0, colon), spec;
            if (colon != std::string_view::npos) spec = item.substr(colon + 1);
            size_t n = 0;
            for (char ch : index) {
                if (ch < '0' || ch > '9') throw std::invalid_argument("format: bad index");
                n = n * 10 + static_cast<size_t>(ch - '0');
            }
            if (index.empty() || n >= args.size()) throw std::invalid_argument("format: index out of range");
            out += FormatValue(args.begin()[n].value(), spec);
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace platform
