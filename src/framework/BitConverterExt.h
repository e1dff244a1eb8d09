#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Integers to and from bytes in a chosen byte order, and "0A-ff-7" hex texts.
// Reads past the end of the bytes throw std::out_of_range.
class BitConverterExt {
public:
    enum class Endian { LITTLE = 0, BIG = 1 };

    static std::array<uint8_t, 2> ShortToBytes(int16_t value, Endian endian);
    static std::array<uint8_t, 2> UShortToBytes(uint16_t value, Endian endian);
    static std::array<uint8_t, 4> Int32ToBytes(int32_t value, Endian endian);
    static std::array<uint8_t, 4> UInt32ToBytes(uint32_t value, Endian endian);
    static std::array<uint8_t, 8> Int64ToBytes(int64_t value, Endian endian);
    static std::array<uint8_t, 8> UInt64ToBytes(uint64_t value, Endian endian);

    static int16_t BytesToShort(std::span<const uint8_t> bytes, int offset, Endian endian);
    static uint16_t BytesToUShort(std::span<const uint8_t> bytes, int offset, Endian endian);
    static int32_t BytesToInt32(std::span<const uint8_t> bytes, int offset, Endian endian);
    static uint32_t BytesToUInt32(std::span<const uint8_t> bytes, int offset, Endian endian);
    static int64_t BytesToInt64(std::span<const uint8_t> bytes, int offset, Endian endian);
    static uint64_t BytesToUInt64(std::span<const uint8_t> bytes, int offset, Endian endian);

    // Each "-"-separated part is one hexadecimal byte (0 to FF); anything else
    // throws std::invalid_argument.
    static std::vector<uint8_t> HexStrToBytes(std::string_view hexStr);

    static std::array<uint8_t, 4> GetBytesWithNetworkOrder(int32_t value) {
        return Int32ToBytes(value, Endian::BIG);
    }
    static int32_t GetIntWithNetworkOrder(std::span<const uint8_t> bytes) {
        return BytesToInt32(bytes, 0, Endian::BIG);
    }
};
