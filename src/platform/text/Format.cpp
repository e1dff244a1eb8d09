/*
 * Turns a format string and typed arguments into text. FormatArgs copies literal characters and,
 * for each item in braces, picks the argument by index, has FormatValue render it, then pads the
 * text to the width. FormatValue branches on the type held: dates go through FormatDate, numbers
 * with an "N" pattern through digit grouping, and floating-point numbers without a pattern through
 * FormatShortest. The helpers share no mutable state and report bad input by throwing
 * std::invalid_argument, so a failed call yields no partial text.
 */
#include "platform/text/Format.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <system_error>

namespace platform {

DateTime DateTime::Now() {
    using namespace std::chrono;
    // One clock reading feeds both the calendar fields and the milliseconds; two readings could
    // straddle a second and disagree.
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // std::tm counts years from 1900 and months from 0, while DateTime holds the calendar numbers.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// The width is a minimum and longer numbers are kept whole: Pad(7, 2) gives "07", Pad(2024, 3)
// gives "2024".
std::string Pad(int v, size_t width) {
    std::string s = std::to_string(v);
    while (s.size() < width) s.insert(s.begin(), '0');
    return s;
}

// 0 = Sunday, for the proleptic Gregorian calendar.
int DayOfWeek(int y, int m, int d) {
    static constexpr int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year. For 1 January 2000, y becomes 1999 and the sum is 1999 + 499 - 19 + 4 + 0 + 1
    // = 2484, which leaves 6, a Saturday.
    if (m < 3) y -= 1;
    // In C++ the remainder of a negative sum is negative; adding 7 and reducing again keeps the
    // result a valid index into kDayNames.
    return ((y + y / 4 - y / 100 + y / 400 + t[(m - 1) % 12] + d) % 7 + 7) % 7;
}

// Called for runs of three or more letters: exactly three give the short name ("Sep"), longer runs
// the full one.
std::string Name(const char* full, size_t count) {
    std::string s = full;
    return count == 3 ? s.substr(0, 3) : s;
}

// Custom date patterns: runs of y, M, d, H, h, m, s, f, t; '...' or "..." quote
// literal text, a backslash escapes one character, '%' is ignored.
std::string FormatDate(const DateTime& d, std::string_view pattern) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            // Only the same quote character closes the literal, so "..." may contain an apostrophe
            // and '...' a double quote.
            size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos)
                throw std::invalid_argument("format: unclosed quote in date pattern");
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '\\') {
            // A backslash at the very end adds nothing; i then passes the pattern's size, which
            // the loop condition accepts as the end.
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (c == '%') {
            ++i;
            continue;
        }
        // The length of the run selects the form: for March, "M" gives 3, "MM" 03, "MMM" Mar and
        // "MMMM" March.
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        switch (c) {
            // One or two letters keep the last two digits of the year, so 2005 prints as "5" or
            // "05"; longer runs print the whole year, padded to the run's length.
            case 'y': out += n <= 2 ? Pad(d.year % 100, n) : Pad(d.year, n); break;
            case 'M':
                out += n <= 2 ? Pad(d.month, n) : Name(kMonthNames[(d.month + 11) % 12], n);
                break;
            case 'd':
                out += n <= 2 ? Pad(d.day, n) : Name(kDayNames[DayOfWeek(d.year, d.month, d.day)], n);
                break;
            case 'H': out += Pad(d.hour, std::min<size_t>(n, 2)); break;
            // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
            case 'h': out += Pad(d.hour % 12 == 0 ? 12 : d.hour % 12, std::min<size_t>(n, 2)); break;
            case 'm': out += Pad(d.minute, std::min<size_t>(n, 2)); break;
            case 's': out += Pad(d.second, std::min<size_t>(n, 2)); break;
            case 'f': {
                if (n > 7) throw std::invalid_argument("format: too many 'f' in date pattern");
                // Milliseconds supply three digits and the zeros extend them to seven, hence the
                // limit above. Digits are cut, not rounded: 45 ms becomes "0450000", and "ff"
                // prints "04".
                std::string frac = Pad(d.millisecond, 3) + "0000";
                out += frac.substr(0, n);
                break;
            }
            case 't': {
                std::string ampm = d.hour < 12 ? "AM" : "PM";
                out += n == 1 ? ampm.substr(0, 1) : ampm;
                break;
            }
            // Separators such as '/', ':' and spaces, and letters without a meaning here, are
            // copied as often as they occur.
            default: out.append(n, c);
        }
        i += n;
    }
    return out;
}

// Appends to out, so a sign already there stays in front and is not counted. A comma goes before a
// digit when the digits left are a multiple of three: "1234567" gets one with 6 left and one with
// 3 left, giving "1,234,567". The i > 0 test stops "123" from starting with a comma.
void GroupThousands(std::string& out, std::string_view intDigits) {
    for (size_t i = 0; i < intDigits.size(); ++i) {
        if (i > 0 && (intDigits.size() - i) % 3 == 0) out += ',';
        out += intDigits[i];
    }
}

// "N<k>": the decimal count after 'N', 2 when absent.
int NumberDecimals(std::string_view pattern) {
    if (pattern.size() < 1 || (pattern[0] != 'N' && pattern[0] != 'n'))
        throw std::invalid_argument("format: unsupported number format '" + std::string(pattern) + "'");
    if (pattern.size() == 1) return 2;
    int k = 0;
    auto [p, ec] = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), k);
    // The parse must reach the end of the pattern, so "N2x" is rejected rather than read as "N2".
    if (ec != std::errc() || p != pattern.data() + pattern.size() || k > 99)
        throw std::invalid_argument("format: bad number format '" + std::string(pattern) + "'");
    return k;
}

// Takes the digits without their sign. An integer has no fraction, so the decimals are plain
// zeros: 1234 with "N2" gives "1,234.00".
std::string FormatIntegerN(bool negative, std::string_view digits, int decimals) {
    std::string out = negative ? "-" : "";
    GroupThousands(out, digits);
    if (decimals > 0) out += '.' + std::string(static_cast<size_t>(decimals), '0');
    return out;
}

// Fixed decimals from the exact binary value, midpoints rounded away from zero.
std::string FormatFloatN(double v, int decimals) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    // 1074 fractional digits hold any double exactly.
    std::string exact(1500, '\0');
    // Printing every digit leaves the rounding to the code below. 0.125 is an exact midpoint and
    // becomes 0.13 at two decimals, while 2.675 is stored slightly below its midpoint and becomes
    // 2.67.
    int len = std::snprintf(exact.data(), exact.size(), "%.1074f", std::fabs(v));
    exact.resize(static_cast<size_t>(len));
    size_t dot = exact.find('.');
    // The point is left out so that a carry can run from the decimals into the integer part;
    // intLen remembers where it belongs.
    std::string digits = exact.substr(0, dot) + exact.substr(dot + 1, static_cast<size_t>(decimals));
    size_t intLen = dot;
    // The first dropped digit alone decides, because a midpoint rounds up in magnitude just as
    // anything above it does.
    if (exact[dot + 1 + static_cast<size_t>(decimals)] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        // Every kept digit was a 9, so the number grows by one place: 999.5 with no decimals goes
        // from "999" to "000" to "1000", and intLen from 3 to 4.
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++intLen;
        } else {
            ++digits[i - 1];
        }
    }
    std::string out = std::signbit(v) ? "-" : "";
    GroupThousands(out, std::string_view(digits).substr(0, intLen));
    if (decimals > 0) out += '.' + digits.substr(intLen);
    return out;
}

// The shortest text that reads back, in the general layout: plain digits while
// the decimal exponent fits `maxDigits` (7 single, 15 double) and is not below
// -4, else scientific with a signed two-digit exponent ("1E+15", "1E-05").
template <class F>
std::string FormatShortest(F v, int maxDigits) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    char buf[64];
    // Gives the fewest digits that read back to the same F, so a float must not be widened to
    // double before this call. 1500 arrives as "1.5e+03", from which follow digits "15", exponent
    // 3 and scale 4.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = sci.find('e');
    std::string digits;
    for (char ch : sci.substr(0, e))
        if (ch != '.') digits += ch;
    int exponent = 0;
    std::string_view expText = sci.substr(e + 1);
    // std::from_chars does not accept a leading plus sign.
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    int scale = exponent + 1;  // value = 0.d1d2... x 10^scale

    // A value that needs more digits than maxDigits raises the limit, since all its digits are
    // shown anyway. The float 16777216 has 8 digits and scale 8, so it stays plain, while 10000000
    // has one digit and prints as "1E+07".
    int shownDigits = std::max(maxDigits, static_cast<int>(digits.size()));
    bool scientific = scale > shownDigits || scale < -3;
    // From here digPos is the number of digits before the point; zero or less means the text
    // starts with "0" and needs -digPos zeros after the point. For 0.0001 the scale is -3, which
    // gives "0." + "000" + "1".
    int digPos = scientific ? 1 : scale;
    std::string out = std::signbit(v) ? "-" : "";
    size_t idx = 0;
    if (digPos > 0) {
        // Positions past the last significant digit are filled with zeros, which turns "15" with
        // scale 4 into "1500".
        do out += idx < digits.size() ? digits[idx++] : '0';
        while (--digPos > 0);
    } else {
        out += '0';
    }
    if (idx < digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        out.append(digits, idx);
    }
    if (scientific) {
        int x = scale - 1;
        out += x < 0 ? "E-" : "E+";
        out += Pad(std::abs(x), 2);
    }
    return out;
}

// The order of the tests is free, as a variant holds one type at a time. Booleans and strings
// ignore the pattern.
std::string FormatValue(const FormatArg::Value& v, std::string_view pattern) {
    if (auto* d = std::get_if<DateTime>(&v))
        return FormatDate(*d, pattern.empty() ? "yyyy/MM/dd HH:mm:ss" : pattern);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int64_t>(&v)) {
        if (pattern.empty()) return std::to_string(*i);
        // Negating in unsigned arithmetic is defined even for the smallest int64_t, whose
        // magnitude does not fit in an int64_t.
        uint64_t magnitude = *i < 0 ? 0 - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
        return FormatIntegerN(*i < 0, std::to_string(magnitude), NumberDecimals(pattern));
    }
    if (auto* u = std::get_if<uint64_t>(&v)) {
        if (pattern.empty()) return std::to_string(*u);
        return FormatIntegerN(false, std::to_string(*u), NumberDecimals(pattern));
    }
    if (auto* f = std::get_if<float>(&v)) {
        if (pattern.empty()) return FormatShortest(*f, 7);
        // Widening a float to double is exact, so the rounding works on the value the float really
        // holds.
        return FormatFloatN(*f, NumberDecimals(pattern));
    }
    double d = std::get<double>(v);
    if (pattern.empty()) return FormatShortest(d, 15);
    return FormatFloatN(d, NumberDecimals(pattern));
}

size_t ParseIndex(std::string_view text, std::string_view what) {
    size_t n = 0;
    if (text.empty()) throw std::invalid_argument("format: missing " + std::string(what));
    for (char ch : text) {
        if (ch < '0' || ch > '9') throw std::invalid_argument("format: bad " + std::string(what));
        n = n * 10 + static_cast<size_t>(ch - '0');
        // Checked after each digit, so n cannot overflow however long the text is; it also caps
        // how much padding a width can ask for.
        if (n > 1000000) throw std::invalid_argument("format: " + std::string(what) + " too large");
    }
    return n;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string FormatArgs(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before items, so "{{0}}" comes out as the literal "{0}".
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            // The first closing brace ends the item, even inside a quoted part of a date pattern.
            size_t close = format.find('}', i);
            if (close == std::string_view::npos) throw std::invalid_argument("format: unclosed '{'");
            std::string_view item = format.substr(i + 1, close - i - 1);
            // Only the first colon separates; later ones belong to the pattern, as in "{0:HH:mm}".
            size_t colon = item.find(':');
            std::string_view head = item.substr(0, colon), pattern;
            if (colon != std::string_view::npos) pattern = item.substr(colon + 1);
            // Searched in the head only, so a comma in the pattern is not taken for a width.
            size_t comma = head.find(',');
            size_t n = ParseIndex(Trim(head.substr(0, comma)), "index");
            if (n >= args.size()) throw std::invalid_argument("format: index out of range");
            std::string text = FormatValue(args.begin()[n].value(), pattern);
            if (comma != std::string_view::npos) {
                std::string_view width = Trim(head.substr(comma + 1));
                bool left = !width.empty() && width[0] == '-';
                if (left) width.remove_prefix(1);
                size_t w = ParseIndex(width, "width");
                // The width is a minimum counted in bytes, and longer text is never cut. With 42,
                // "{0,5}" puts three spaces before it and "{0,-5}" three after it.
                if (text.size() < w) text.insert(left ? text.end() : text.begin(), w - text.size(), ' ');
            }
            out += text;
            // Stops on the closing brace; the loop's own increment then steps past it.
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace platform
