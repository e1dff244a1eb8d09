#include "framework/BitConverterExt.h"

#include <stdexcept>
#include <string>

namespace {

template <size_t N>
std::array<uint8_t, N> ToBytes(uint64_t v, BitConverterExt::Endian endian) {
    std::array<uint8_t, N> out{};
    for (size_t i = 0; i < N; ++i) {
        size_t at = endian == BitConverterExt::Endian::LITTLE ? i : N - 1 - i;
        out[at] = static_cast<uint8_t>(v >> (8 * i));
    }
    return out;
}

template <size_t N>
uint64_t FromBytes(std::span<const uint8_t> bytes, int offset, BitConverterExt::Endian endian) {
    if (offset < 0 || static_cast<size_t>(offset) > bytes.size() ||
        bytes.size() - static_cast<size_t>(offset) < N)
        throw std::out_of_range("BitConverterExt: " + std::to_string(N) + " bytes at " +
                                std::to_string(offset) + " are beyond " + std::to_string(bytes.size()));
    uint64_t v = 0;
    for (size_t i = 0; i < N; ++i) {
        size_t at = endian == BitConverterExt::Endian::LITTLE ? i : N - 1 - i;
        v |= uint64_t{bytes[static_cast<size_t>(offset) + at]} << (8 * i);
    }
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

using E = BitConverterExt::Endian;

std::array<uint8_t, 2> BitConverterExt::ShortToBytes(int16_t v, E e) {
    return ToBytes<2>(static_cast<uint16_t>(v), e);
}
std::array<uint8_t, 2> BitConverterExt::UShortToBytes(uint16_t v, E e) { return ToBytes<2>(v, e); }
std::array<uint8_t, 4> BitConverterExt::Int32ToBytes(int32_t v, E e) {
    return ToBytes<4>(static_cast<uint32_t>(v), e);
}
std::array<uint8_t, 4> BitConverterExt::UInt32ToBytes(uint32_t v, E e) { return ToBytes<4>(v, e); }
std::array<uint8_t, 8> BitConverterExt::Int64ToBytes(int64_t v, E e) {
    return ToBytes<8>(static_cast<uint64_t>(v), e);
}
std::array<uint8_t, 8> BitConverterExt::UInt64ToBytes(uint64_t v, E e) { return ToBytes<8>(v, e); }

int16_t BitConverterExt::BytesToShort(std::span<const uint8_t> b, int o, E e) {
    return static_cast<int16_t>(FromBytes<2>(b, o, e));
}
uint16_t BitConverterExt::BytesToUShort(std::span<const uint8_t> b, int o, E e) {
    return static_cast<uint16_t>(FromBytes<2>(b, o, e));
}
int32_t BitConverterExt::BytesToInt32(std::span<const uint8_t> b, int o, E e) {
    return static_cast<int32_t>(FromBytes<4>(b, o, e));
}
uint32_t BitConverterExt::BytesToUInt32(std::span<const uint8_t> b, int o, E e) {
    return static_cast<uint32_t>(FromBytes<4>(b, o, e));
}
int64_t BitConverterExt::BytesToInt64(std::span<const uint8_t> b, int o, E e) {
    return static_cast<int64_t>(FromBytes<8>(b, o, e));
}
uint64_t BitConverterExt::BytesToUInt64(std::span<const uint8_t> b, int o, E e) {
    return FromBytes<8>(b, o, e);
}

std::vector<uint8_t> BitConverterExt::HexStrToBytes(std::string_view hexStr) {
    std::vector<uint8_t> out;
    size_t start = 0;
    for (;;) {
        size_t end = hexStr.find('-', start);
        std::string_view part =
            hexStr.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string_view digits = part;
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
            digits.remove_prefix(2);
        int value = 0;
        bool ok = !digits.empty();
        for (char c : digits) {
            int d = HexDigit(c);
            ok = ok && d >= 0 && value * 16 + d <= 0xFF;
            if (!ok) break;
            value = value * 16 + d;
        }
        if (!ok)
            throw std::invalid_argument("HexStrToBytes: '" + std::string(part) +
                                        "' is not a hexadecimal byte");
        out.push_back(static_cast<uint8_t>(value));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}
