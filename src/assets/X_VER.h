#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A three-part content version a.b.c; invalid while any part is negative.
struct X_VER {
    int32_t iVer0 = -1;
    int32_t iVer1 = 0;
    int32_t iVer2 = 0;

    X_VER() = default;
    X_VER(int32_t v0, int32_t v1, int32_t v2) : iVer0(v0), iVer1(v1), iVer2(v2) {}
    explicit X_VER(std::string_view text) { FromStr(text); }

    // True when the text is three dot-separated 32-bit integers (white space
    // around each allowed); otherwise the value is left invalid.
    bool FromStr(std::string_view text);
    bool IsInvalid() const { return iVer0 < 0 || iVer1 < 0 || iVer2 < 0; }
    void Invalid() { iVer0 = -1; }
    // With max limited to 256: the last part counts up to max, then carries.
    void Inc(int max);
    std::string ToString() const;
    bool Equals(const X_VER& o) const { return *this == o; }

    bool operator==(const X_VER& o) const = default;
    bool operator<(const X_VER& o) const;
    bool operator>(const X_VER& o) const { return o < *this; }
    X_VER operator-(const X_VER& o) const { return {iVer0 - o.iVer0, iVer1 - o.iVer1, iVer2 - o.iVer2}; }
};

// Whole-text integer parsing with optional sign and surrounding white space.
bool ParseInt32(std::string_view text, int32_t& out);
bool ParseInt64(std::string_view text, int64_t& out);
std::string_view TrimBlanks(std::string_view text);
