#include "net/NetUtil.h"

#include <string>

namespace {

constexpr std::array<uint32_t, 256> MakeCrc32Table() {
    std::array<uint32_t, 256> t{};
    for (uint32_t k = 0; k < 256; ++k) {
        uint32_t c = k;
        for (int i = 0; i < 8; ++i) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[k] = c;
    }
    return t;
}

// UTF-8 to UTF-16 code units; a malformed sequence gives one U+FFFD.
std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    auto cont = [&](size_t at) { return at < s.size() && (static_cast<uint8_t>(s[at]) & 0xC0) == 0x80; };
    while (i < s.size()) {
        uint8_t b = static_cast<uint8_t>(s[i]);
        uint32_t cp;
        size_t len;
        if (b < 0x80) cp = b, len = 1;
        else if (b >= 0xC2 && b < 0xE0) cp = b & 0x1F, len = 2;
        else if (b >= 0xE0 && b < 0xF0) cp = b & 0x0F, len = 3;
        else if (b >= 0xF0 && b < 0xF5) cp = b & 0x07, len = 4;
        else {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        size_t n = 1;
        while (n < len && cont(i + n)) cp = (cp << 6) | (static_cast<uint8_t>(s[i + n]) & 0x3F), ++n;
        bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        if (n < len || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            i += n;
            continue;
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

}  // namespace

const std::array<uint32_t, 256> NetUtil::g_Crc32Table = MakeCrc32Table();

uint32_t NetUtil::MsgName2MsgId(std::u16string_view u) {
    const size_t n = u.size();
    if (n == 0) return 1;
    uint32_t h = 0;
    size_t i = 0;
    // The first four units are packed whole (16 bits each), so a wide unit
    // overlaps its neighbour; a NUL ends the packing and is hashed below.
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (i == n || u[i] == 0) break;
        h |= static_cast<uint32_t>(u[i]) << shift;
        ++i;
    }
    h = ~h;
    for (; i < n; ++i) h = ((h << 8) | static_cast<uint32_t>(u[i])) ^ g_Crc32Table[h >> 24];
    return ~h;
}

uint32_t NetUtil::MsgName2MsgId(std::string_view utf8Name) { return MsgName2MsgId(ToUtf16(utf8Name)); }
