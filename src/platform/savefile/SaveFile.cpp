#include "platform/savefile/SaveFile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/codec/ReplaceFile.h"
#include "platform/engine/SafePath.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr size_t kIvSize = 16;
constexpr size_t kBlockSize = 16;
constexpr int kKeySize = 16;
constexpr int kIterations = 100;

using Iv = std::array<uint8_t, kIvSize>;
using IvSource = std::function<void(std::span<uint8_t, 16>)>;

IvSource& TestIvSource() {
    static IvSource source;
    return source;
}

void CheckSettings(const SaveFileSettings& s) {
    if (s.folder.empty()) throw std::invalid_argument("save file settings without a folder");
    if (s.password.empty()) throw std::invalid_argument("save file settings without a password");
    if (s.bufferSize <= 0) throw std::invalid_argument("save file settings need a positive buffer size");
}

// Wipes the key when it goes out of scope.
struct Key {
    std::array<uint8_t, kKeySize> bytes{};
    ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

bool DeriveKey(const std::string& password, const Iv& iv, Key& key) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), iv.data(),
                             static_cast<int>(iv.size()), kIterations, EVP_sha1(), kKeySize,
                             key.bytes.data()) == 1;
}

CodecResult<std::vector<uint8_t>> Crypt(bool encrypt, const Key& key, const Iv& iv,
                                        std::span<const uint8_t> in) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    std::vector<uint8_t> out(in.size() + kBlockSize);
    int n = 0, tail = 0;
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.bytes.data(), iv.data(), encrypt) != 1 ||
        EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1)
        return CodecResult<std::vector<uint8_t>>::Fail("the cipher could not start");
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        return CodecResult<std::vector<uint8_t>>::Fail(
            encrypt ? "the cipher failed" : "cannot decipher: wrong password or damaged file");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

CodecResult<std::vector<uint8_t>> ReadRaw(const std::string& path, std::string_view name, int bufferSize) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return CodecResult<std::vector<uint8_t>>::Fail("no file " + std::string(name));
    std::ifstream in(path, std::ios::binary);
    if (!in) return CodecResult<std::vector<uint8_t>>::Fail("cannot open " + std::string(name));
    std::vector<uint8_t> data;
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    while (in.read(buffer.data(), bufferSize) || in.gcount() > 0)
        data.insert(data.end(), buffer.begin(), buffer.begin() + in.gcount());
    if (in.bad()) return CodecResult<std::vector<uint8_t>>::Fail("cannot read " + std::string(name));
    return data;
}

CodecStatus WriteRaw(const std::string& path, std::span<const uint8_t> bytes, int bufferSize) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) return CodecStatus::Fail("cannot create the folder of " + path + ": " + ec.message());
    return WriteFileReplacing(path, [&](std::ostream& out) {
        for (size_t at = 0; at < bytes.size() && out; at += static_cast<size_t>(bufferSize)) {
            size_t n = std::min(bytes.size() - at, static_cast<size_t>(bufferSize));
            out.write(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::streamsize>(n));
        }
        return out.good();
    });
}

}  // namespace

CodecResult<std::string> SaveFile::PathOf(const SaveFileSettings& s, std::string_view name) {
    CheckSettings(s);
    fs::path leaf = fs::path(name).filename();
    if (name.empty() || !IsConfinedRelativePath(name) || leaf.empty() || leaf == "." || leaf == "..")
        return CodecResult<std::string>::Fail("unsafe file name \"" + std::string(name) + "\"");
    return (fs::path(s.folder) / fs::path(name)).string();
}

CodecStatus SaveFile::Write(const SaveFileSettings& s, std::string_view name,
                            std::span<const uint8_t> content) {
    auto path = PathOf(s, name);
    if (!path) return CodecStatus::Fail(path.error());
    Iv iv;
    if (TestIvSource())
        TestIvSource()(iv);
    else if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1)
        return CodecStatus::Fail("no random bytes for the initialisation vector");
    Key key;
    if (!DeriveKey(s.password, iv, key)) return CodecStatus::Fail("cannot derive the key");
    auto cipher = Crypt(true, key, iv, content);
    if (!cipher) return CodecStatus::Fail(cipher.error());
    std::vector<uint8_t> file(iv.begin(), iv.end());
    file.insert(file.end(), cipher->begin(), cipher->end());
    return WriteRaw(*path, file, s.bufferSize);
}

CodecResult<std::vector<uint8_t>> SaveFile::Read(const SaveFileSettings& s, std::string_view name) {
    auto path = PathOf(s, name);
    if (!path) return CodecResult<std::vector<uint8_t>>::Fail(path.error());
    auto file = ReadRaw(*path, name, s.bufferSize);
    if (!file) return file;
    if (file->size() < kIvSize + kBlockSize || (file->size() - kIvSize) % kBlockSize != 0)
        return CodecResult<std::vector<uint8_t>>::Fail("damaged file " + std::string(name) + ": " +
                                                       std::to_string(file->size()) + " bytes");
    Iv iv;
    std::copy_n(file->begin(), kIvSize, iv.begin());
    Key key;
    if (!DeriveKey(s.password, iv, key))
        return CodecResult<std::vector<uint8_t>>::Fail("cannot derive the key");
    auto plain = Crypt(false, key, iv, std::span(*file).subspan(kIvSize));
    if (!plain)
        return CodecResult<std::vector<uint8_t>>::Fail(plain.error() + " (" + std::string(name) + ")");
    return plain;
}

bool SaveFile::Exists(const SaveFileSettings& s, std::string_view name) {
    auto path = PathOf(s, name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

CodecStatus SaveFile::Copy(const SaveFileSettings& s, std::string_view from, std::string_view to) {
    auto src = PathOf(s, from);
    if (!src) return CodecStatus::Fail(src.error());
    auto dst = PathOf(s, to);
    if (!dst) return CodecStatus::Fail(dst.error());
    auto bytes = ReadRaw(*src, from, s.bufferSize);
    if (!bytes) return CodecStatus::Fail(bytes.error());
    return WriteRaw(*dst, *bytes, s.bufferSize);
}

CodecStatus SaveFile::Delete(const SaveFileSettings& s, std::string_view name) {
    auto path = PathOf(s, name);
    if (!path) return CodecStatus::Fail(path.error());
    std::error_code ec;
    fs::remove(*path, ec);
    if (ec) return CodecStatus::Fail("cannot delete " + std::string(name) + ": " + ec.message());
    return CodecStatus::Ok();
}

void SaveFile::SetIvSourceForTests(std::function<void(std::span<uint8_t, 16>)> source) {
    TestIvSource() = std::move(source);
}

}  // namespace platform
