#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The message-id hash that names server messages on the wire; it must give
// the server's ids, quirks included.
class NetUtil {
public:
    // The reflected CRC-32 table of 0xEDB88320.
    static const std::array<uint32_t, 256> g_Crc32Table;

    // The id of a name given as UTF-16 code units.
    static uint32_t MsgName2MsgId(std::u16string_view name);
    // The id of a UTF-8 name, hashed over its UTF-16 code units (malformed
    // bytes count as U+FFFD).
    static uint32_t MsgName2MsgId(std::string_view utf8Name);
};
