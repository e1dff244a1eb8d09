/*
 * Turns bytes into hexadecimal digests and into Base64 text and back. The one-shot digests and the
 * file digest both run through HashStream, which passes its bytes to a Ctx holding the library
 * state for one algorithm and gets the hexadecimal from ToHex. Digest failures throw, while bad
 * Base64 text comes back as a failed CodecResult and an unreadable file as an empty string.
 */
#include "platform/codec/Hash.h"

#include <fstream>

// The digests use the library's plain hash functions, not its provider
// interface: the first provider call loads the library's configuration and
// providers, which cost start-up (one catalog digest) many times the digest
// itself. The plain functions are deprecated there but give the same bytes.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <variant>

namespace platform {

namespace {

// A view, not a copy: the text must stay alive while the span is in use.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

// The variant's active member doubles as the record of which algorithm is running, so Update and
// Finish need no kind passed in.
struct HashStream::Ctx {
    std::variant<MD5_CTX, SHA256_CTX> state;
    explicit Ctx(Kind kind) { Start(kind); }
    void Start(Kind kind) {
        // emplace replaces the old state, so Start serves both for the first use and for starting
        // over. The library's calls return 1 on success.
        bool ok = kind == Kind::Md5 ? MD5_Init(&state.emplace<MD5_CTX>()) == 1
                                    : SHA256_Init(&state.emplace<SHA256_CTX>()) == 1;
        if (!ok) throw std::runtime_error("digest init failed");
    }
    void Update(std::span<const uint8_t> bytes) {
        bool ok = std::holds_alternative<MD5_CTX>(state)
                      ? MD5_Update(&std::get<MD5_CTX>(state), bytes.data(), bytes.size()) == 1
                      : SHA256_Update(&std::get<SHA256_CTX>(state), bytes.data(), bytes.size()) == 1;
        if (!ok) throw std::runtime_error("digest update failed");
    }
    std::string Finish() {
        // Sized for the longer digest; MD5 fills only the first 16 of the 32 bytes, and the span
        // passed to ToHex is cut to match.
        unsigned char out[SHA256_DIGEST_LENGTH];
        bool md5 = std::holds_alternative<MD5_CTX>(state);
        bool ok = md5 ? MD5_Final(out, &std::get<MD5_CTX>(state)) == 1
                      : SHA256_Final(out, &std::get<SHA256_CTX>(state)) == 1;
        if (!ok) throw std::runtime_error("digest final failed");
        return ToHex({out, md5 ? size_t{MD5_DIGEST_LENGTH} : size_t{SHA256_DIGEST_LENGTH}});
    }
};

namespace {

std::string Digest(HashStream::Kind kind, std::span<const uint8_t> bytes) {
    HashStream stream(kind);
    stream.Update(bytes);
    return stream.FinishHex();
}

}  // namespace

std::string ToHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0xA7 gives 'a' (0xA7 >> 4 = 10), then '7' (0xA7 & 15 = 7).
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::string Md5Hex(std::span<const uint8_t> bytes) {
    return Digest(HashStream::Kind::Md5, bytes);
}
std::string Md5Hex(std::string_view text) { return Md5Hex(Bytes(text)); }
std::string Sha256Hex(std::span<const uint8_t> bytes) {
    return Digest(HashStream::Kind::Sha256, bytes);
}

HashStream::HashStream(Kind kind) : kind_(kind), ctx_(std::make_unique<Ctx>(kind)) {}

// Defined here because destroying the unique_ptr needs the complete Ctx, which the header only
// declares.
HashStream::~HashStream() = default;

void HashStream::Update(std::span<const uint8_t> bytes) {
    ctx_->Update(bytes);
}

std::string HashStream::FinishHex() {
    std::string hex = ctx_->Finish();
    // A finished state must not take more bytes, so it is set up again with the same kind before
    // the next Update.
    ctx_->Start(kind_);
    return hex;
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
    // Each started group of three bytes becomes four characters: 4 bytes give 4 * ((4 + 2) / 3) =
    // 8. The encoder also writes a terminating NUL after them, which lands on the string's own
    // terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string Base64Encode(std::string_view text) { return Base64Encode(Bytes(text)); }

CodecResult<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return CodecResult<std::vector<uint8_t>>::Fail("base64: length is not a multiple of 4");
    // At most two '=' count as padding; a third, or one further forward, fails the alphabet check
    // below.
    size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    // Checked here because the library's decoder skips white space at the ends of its input, which
    // would otherwise be accepted.
    for (size_t i = 0; i < text.size() - pad; ++i) {
        char c = text[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                     c == '/';
        if (!alpha) return CodecResult<std::vector<uint8_t>>::Fail("base64: invalid character");
    }
    std::vector<uint8_t> out(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return CodecResult<std::vector<uint8_t>>::Fail("base64: invalid character");
    // The decoder counts padding as zero bytes, so they are cut off: "TQ==" yields n = 3 with pad
    // = 2, leaving the single byte 'M'.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

std::string Sha256HexOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    HashStream sha(HashStream::Kind::Sha256);
    std::vector<char> buffer(size_t{1} << 20);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and sets the fail state, yet its bytes still count;
        // gcount tells how many there are.
        if (in.gcount() > 0)
            sha.Update({reinterpret_cast<const uint8_t*>(buffer.data()), static_cast<size_t>(in.gcount())});
    }
    // Reaching the end is normal, and only a real read error gives the empty string. An empty file
    // gives the digest of no bytes.
    return in.bad() ? std::string() : sha.FinishHex();
}

}  // namespace platform
