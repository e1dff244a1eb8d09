#include "platform/codec/Hash.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace platform {

namespace {

const EVP_MD* Md(HashStream::Kind kind) { return kind == HashStream::Kind::Md5 ? EVP_md5() : EVP_sha256(); }

std::string Digest(const EVP_MD* md, std::span<const uint8_t> bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &len, md, nullptr) != 1)
        throw std::runtime_error("digest failed");
    return ToHex({out, len});
}

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string ToHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::string Md5Hex(std::span<const uint8_t> bytes) { return Digest(EVP_md5(), bytes); }
std::string Md5Hex(std::string_view text) { return Md5Hex(Bytes(text)); }
std::string Sha256Hex(std::span<const uint8_t> bytes) { return Digest(EVP_sha256(), bytes); }

struct HashStream::Ctx {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Ctx() { EVP_MD_CTX_free(md); }
};

HashStream::HashStream(Kind kind) : kind_(kind), ctx_(std::make_unique<Ctx>()) {
    if (!ctx_->md || EVP_DigestInit_ex(ctx_->md, Md(kind_), nullptr) != 1)
        throw std::runtime_error("digest init failed");
}

HashStream::~HashStream() = default;

void HashStream::Update(std::span<const uint8_t> bytes) {
    if (EVP_DigestUpdate(ctx_->md, bytes.data(), bytes.size()) != 1)
        throw std::runtime_error("digest update failed");
}

std::string HashStream::FinishHex() {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx_->md, out, &len) != 1 || EVP_DigestInit_ex(ctx_->md, Md(kind_), nullptr) != 1)
        throw std::runtime_error("digest final failed");
    return ToHex({out, len});
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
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
    size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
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
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace platform
