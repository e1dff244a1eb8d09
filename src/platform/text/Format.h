#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace platform {

// A local date and time to the millisecond, as the formatter prints it.
struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    static DateTime Now();  // local time
};

// One argument of a composite format. Single and double precision are kept
// apart because their default texts differ (shortest text that reads back).
class FormatArg {
public:
    using Value = std::variant<int64_t, uint64_t, float, double, bool, std::string, DateTime>;
    template <class T>
    FormatArg(const T& v) : value_(Convert(v)) {}
    const Value& value() const { return value_; }

private:
    template <class T>
    static Value Convert(const T& v) {
        if constexpr (std::is_same_v<T, bool>) return v;
        else if constexpr (std::is_enum_v<T>) return static_cast<int64_t>(v);
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) return static_cast<int64_t>(v);
        else if constexpr (std::is_integral_v<T>) return static_cast<uint64_t>(v);
        else if constexpr (std::is_same_v<T, float>) return v;
        else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
        else if constexpr (std::is_same_v<T, DateTime>) return v;
        else return std::string(std::string_view(v));
    }
    Value value_;
};

// The system's composite formatter. Items are "{index[,width][:format]}"; "{{" and
// "}}" are braces. Numbers: no format prints integers plainly and floats as the
// shortest text that reads back ("0.1", "1E+15"); "N<k>" groups thousands with
// "," and rounds to k decimals (k defaults to 2). Dates take custom patterns
// ("yyyy/MM/dd HH:mm:ss:fff"). Booleans print "True"/"False". A negative width
// pads on the right. Malformed items throw std::invalid_argument.
std::string FormatArgs(std::string_view format, std::initializer_list<FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    return FormatArgs(format, {FormatArg(args)...});
}

}  // namespace platform
