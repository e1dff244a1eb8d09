#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace platform {

// Lower-case hexadecimal digits of the bytes.
std::string ToHex(std::span<const uint8_t> bytes);

// Digests as 32 (MD5) or 64 (SHA-256) lower-case hexadecimal digits.
std::string Md5Hex(std::span<const uint8_t> bytes);
std::string Md5Hex(std::string_view text);
std::string Sha256Hex(std::span<const uint8_t> bytes);

// A digest fed piece by piece (large files, downloads).
class HashStream {
public:
    enum class Kind { Md5, Sha256 };
    explicit HashStream(Kind kind);
    ~HashStream();
    HashStream(const HashStream&) = delete;
    HashStream& operator=(const HashStream&) = delete;

    void Update(std::span<const uint8_t> bytes);
    // The digest in hexadecimal; the stream starts over afterwards.
    std::string FinishHex();

private:
    struct Ctx;
    Kind kind_;
    std::unique_ptr<Ctx> ctx_;
};

// SHA-256 of a file, read in pieces (never whole in memory); empty when the
// file cannot be read.
std::string Sha256HexOfFile(const std::string& path);

// Standard Base64 with padding, no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view text);
CodecResult<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace platform
