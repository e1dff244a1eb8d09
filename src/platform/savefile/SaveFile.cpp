#include "platform/savefile/SaveFile.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/engine/SafePath.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr size_t kIvSize = 16;
constexpr size_t kBlockSize = 16;
constexpr int kKeySize = 16;
constexpr int kIterations = 100;

// The companion's key comes from the password alone, under a salt no cipher
// key uses, so knowing one key says nothing about the other.
constexpr std::string_view kMacSalt = "qoro save file integrity key";
constexpr int kMacIterations = 1000;
constexpr size_t kTagSize = 32;
constexpr std::string_view kCompanionMagic = "QSM1";
constexpr std::string_view kCompanionSuffix = ".mac";
constexpr std::string_view kTempSuffix = ".savetmp";

using Bytes = std::vector<uint8_t>;
using Iv = std::array<uint8_t, kIvSize>;
using Tag = std::array<uint8_t, kTagSize>;
using IvSource = std::function<void(std::span<uint8_t, 16>)>;

IvSource& TestIvSource() {
    static IvSource source;
    return source;
}

struct KillSwitch {
    SaveFile::KillPoint point = SaveFile::KillPoint::None;
    int spared = 0;
};

KillSwitch& TestKill() {
    static KillSwitch kill;
    return kill;
}

// The point at which this commit stops, for tests.
SaveFile::KillPoint TakeKillPoint() {
    KillSwitch& k = TestKill();
    if (k.point == SaveFile::KillPoint::None) return k.point;
    if (k.spared > 0) {
        --k.spared;
        return SaveFile::KillPoint::None;
    }
    return k.point;
}

void CheckSettings(const SaveFileSettings& s) {
    if (s.folder.empty()) throw std::invalid_argument("save file settings without a folder");
    if (s.password.empty()) throw std::invalid_argument("save file settings without a password");
    if (s.bufferSize <= 0) throw std::invalid_argument("save file settings need a positive buffer size");
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Wipes the key when it goes out of scope.
template <size_t N>
struct Secret {
    std::array<uint8_t, N> bytes{};
    ~Secret() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};
using Key = Secret<kKeySize>;
using MacKey = Secret<kTagSize>;

bool DeriveKey(const std::string& password, const Iv& iv, Key& key) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), iv.data(),
                             static_cast<int>(iv.size()), kIterations, EVP_sha1(), kKeySize,
                             key.bytes.data()) == 1;
}

bool DeriveMacKey(const std::string& password, MacKey& key) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                             reinterpret_cast<const unsigned char*>(kMacSalt.data()),
                             static_cast<int>(kMacSalt.size()), kMacIterations, EVP_sha256(),
                             static_cast<int>(kTagSize), key.bytes.data()) == 1;
}

Tag TagOf(const MacKey& key, std::span<const uint8_t> bytes) {
    Tag tag{};
    unsigned int n = 0;
    static const uint8_t kNothing = 0;  // HMAC wants a pointer even for no bytes
    if (!HMAC(EVP_sha256(), key.bytes.data(), static_cast<int>(key.bytes.size()),
              bytes.empty() ? &kNothing : bytes.data(), bytes.size(), tag.data(), &n) ||
        n != kTagSize)
        throw std::runtime_error("HMAC-SHA256 is not available");
    return tag;
}

Bytes EncodeCompanion(const std::vector<Tag>& tags) {
    Bytes out(kCompanionMagic.begin(), kCompanionMagic.end());
    for (const Tag& t : tags) out.insert(out.end(), t.begin(), t.end());
    return out;
}

std::optional<std::vector<Tag>> DecodeCompanion(const Bytes& bytes) {
    size_t body = bytes.size() - std::min(bytes.size(), kCompanionMagic.size());
    if (bytes.size() < kCompanionMagic.size() ||
        !std::equal(kCompanionMagic.begin(), kCompanionMagic.end(), bytes.begin()) || body == 0 ||
        body % kTagSize != 0 || body / kTagSize > 2)
        return std::nullopt;
    std::vector<Tag> tags(body / kTagSize);
    for (size_t i = 0; i < tags.size(); ++i)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(kCompanionMagic.size() + i * kTagSize),
                    kTagSize, tags[i].begin());
    return tags;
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

CodecResult<Bytes> Decipher(const std::string& password, const Bytes& file, std::string_view name) {
    if (file.size() < kIvSize + kBlockSize || (file.size() - kIvSize) % kBlockSize != 0)
        return CodecResult<Bytes>::Fail("damaged file " + std::string(name) + ": " +
                                        std::to_string(file.size()) + " bytes");
    Iv iv;
    std::copy_n(file.begin(), kIvSize, iv.begin());
    Key key;
    if (!DeriveKey(password, iv, key)) return CodecResult<Bytes>::Fail("cannot derive the key");
    auto plain = Crypt(false, key, iv, std::span(file).subspan(kIvSize));
    if (!plain) return CodecResult<Bytes>::Fail(plain.error() + " (" + std::string(name) + ")");
    return plain;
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

// What the companion says about a file's bytes.
struct Integrity {
    enum State { kNoCompanion, kSound, kDamaged } state;
    std::string why;  // when damaged
};

Integrity CheckIntegrity(const std::string& path, std::span<const uint8_t> file, const MacKey& key,
                         int bufferSize) {
    std::string companion = path + std::string(kCompanionSuffix);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(companion, ec))) return {Integrity::kNoCompanion, {}};
    auto bytes = ReadRaw(companion, "", bufferSize);
    auto tags = bytes ? DecodeCompanion(*bytes) : std::nullopt;
    if (!tags) return {Integrity::kDamaged, "its integrity record is unreadable"};
    Tag tag = TagOf(key, file);
    for (const Tag& t : *tags)
        if (CRYPTO_memcmp(t.data(), tag.data(), kTagSize) == 0) return {Integrity::kSound, {}};
    return {Integrity::kDamaged, "the integrity check failed: wrong password or damaged file"};
}

// The tag of the file now at `path` when it may stand as the previous content
// of a new write: it passes its companion, or has none and deciphers.
std::optional<Tag> SoundTagAt(const SaveFileSettings& s, const std::string& path, const MacKey& key) {
    auto file = ReadRaw(path, "", s.bufferSize);
    if (!file) return std::nullopt;
    Integrity in = CheckIntegrity(path, *file, key, s.bufferSize);
    if (in.state == Integrity::kDamaged) return std::nullopt;
    if (in.state == Integrity::kNoCompanion && !Decipher(s.password, *file, "")) return std::nullopt;
    return TagOf(key, *file);
}

// Writes the bytes and flushes them to the disk before anyone renames them.
CodecStatus WriteDurable(const std::string& path, std::span<const uint8_t> bytes, int bufferSize) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return CodecStatus::Fail("cannot create " + path + ": " + std::strerror(errno));
    std::string error;
    for (size_t at = 0; at < bytes.size() && error.empty();) {
        size_t n = std::min(bytes.size() - at, static_cast<size_t>(bufferSize));
        ssize_t w = ::write(fd, bytes.data() + at, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0)
            error = "cannot write " + path + ": " + std::strerror(errno);
        else
            at += static_cast<size_t>(w);
    }
    if (error.empty() && ::fsync(fd) != 0) error = "cannot flush " + path + ": " + std::strerror(errno);
    if (::close(fd) != 0 && error.empty()) error = "cannot close " + path + ": " + std::strerror(errno);
    return error.empty() ? CodecStatus::Ok() : CodecStatus::Fail(error);
}

// Makes the renames in a folder durable, so the companion's lands before the data's.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts `data` at `path` and `companion` beside it (none: the companion goes),
// companion first; see the class comment for what a kill leaves.
CodecStatus Commit(const std::string& path, std::span<const uint8_t> data,
                   const std::optional<Bytes>& companion, int bufferSize) {
    fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return CodecStatus::Fail("cannot create the folder of " + path + ": " + ec.message());
    const std::string macPath = path + std::string(kCompanionSuffix);
    const std::string dataTemp = path + std::string(kTempSuffix);
    const std::string macTemp = macPath + std::string(kTempSuffix);
    auto fail = [&](const std::string& error) {
        std::error_code ignored;
        fs::remove(dataTemp, ignored);
        fs::remove(macTemp, ignored);
        return CodecStatus::Fail(error);
    };
    const SaveFile::KillPoint kill = TakeKillPoint();
    if (auto st = WriteDurable(dataTemp, data, bufferSize); !st) return fail(st.error());
    if (companion)
        if (auto st = WriteDurable(macTemp, *companion, bufferSize); !st) return fail(st.error());
    if (kill == SaveFile::KillPoint::BeforeRenames) return CodecStatus::Fail("stopped for a test");
    if (companion)
        fs::rename(macTemp, macPath, ec);
    else
        fs::remove(macPath, ec);
    if (ec) return fail("cannot replace " + macPath + ": " + ec.message());
    SyncFolder(folder);
    if (kill == SaveFile::KillPoint::BetweenRenames) return CodecStatus::Fail("stopped for a test");
    fs::rename(dataTemp, path, ec);
    if (ec) return fail("cannot replace " + path + ": " + ec.message());
    SyncFolder(folder);
    return CodecStatus::Ok();
}

}  // namespace

CodecResult<std::string> SaveFile::PathOf(const SaveFileSettings& s, std::string_view name) {
    CheckSettings(s);
    fs::path leaf = fs::path(name).filename();
    if (name.empty() || !IsConfinedRelativePath(name) || leaf.empty() || leaf == "." || leaf == "..")
        return CodecResult<std::string>::Fail("unsafe file name \"" + std::string(name) + "\"");
    if (EndsWith(name, kCompanionSuffix) || EndsWith(name, kTempSuffix))
        return CodecResult<std::string>::Fail("reserved file name \"" + std::string(name) + "\"");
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
    MacKey macKey;
    if (!DeriveMacKey(s.password, macKey)) return CodecStatus::Fail("cannot derive the integrity key");
    std::vector<Tag> tags = {TagOf(macKey, file)};
    if (auto previous = SoundTagAt(s, *path, macKey); previous && *previous != tags[0])
        tags.push_back(*previous);
    return Commit(*path, file, EncodeCompanion(tags), s.bufferSize);
}

CodecResult<std::vector<uint8_t>> SaveFile::Read(const SaveFileSettings& s, std::string_view name) {
    auto path = PathOf(s, name);
    if (!path) return CodecResult<std::vector<uint8_t>>::Fail(path.error());
    auto file = ReadRaw(*path, name, s.bufferSize);
    if (!file) return file;
    MacKey macKey;
    if (!DeriveMacKey(s.password, macKey))
        return CodecResult<std::vector<uint8_t>>::Fail("cannot derive the integrity key");
    Integrity in = CheckIntegrity(*path, *file, macKey, s.bufferSize);
    if (in.state == Integrity::kDamaged)
        return CodecResult<std::vector<uint8_t>>::Fail("damaged file " + std::string(name) + ": " + in.why);
    return Decipher(s.password, *file, name);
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
    MacKey macKey;
    if (!DeriveMacKey(s.password, macKey)) return CodecStatus::Fail("cannot derive the integrity key");
    std::optional<Bytes> companion;
    switch (CheckIntegrity(*src, *bytes, macKey, s.bufferSize).state) {
        case Integrity::kSound: {
            std::vector<Tag> tags = {TagOf(macKey, *bytes)};
            if (auto previous = SoundTagAt(s, *dst, macKey); previous && *previous != tags[0])
                tags.push_back(*previous);
            companion = EncodeCompanion(tags);
            break;
        }
        case Integrity::kNoCompanion:
            break;
        case Integrity::kDamaged: {
            // The copy stays as damaged as its source: never bless bytes that failed.
            auto record = ReadRaw(*src + std::string(kCompanionSuffix), "", s.bufferSize);
            companion = record ? std::move(record).value() : Bytes{};
            break;
        }
    }
    return Commit(*dst, *bytes, companion, s.bufferSize);
}

CodecStatus SaveFile::Delete(const SaveFileSettings& s, std::string_view name) {
    auto path = PathOf(s, name);
    if (!path) return CodecStatus::Fail(path.error());
    // The data first: a kill in between leaves a stray companion, never an
    // unchecked file.
    for (const std::string& p : {*path, *path + std::string(kCompanionSuffix)}) {
        std::error_code ec;
        fs::remove(p, ec);
        if (ec) return CodecStatus::Fail("cannot delete " + std::string(name) + ": " + ec.message());
    }
    return CodecStatus::Ok();
}

int SaveFile::RemoveTemporaries(const SaveFileSettings& s) {
    CheckSettings(s);
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(s.folder, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && EndsWith(it->path().filename().string(), kTempSuffix))
            stale.push_back(it->path());
    int removed = 0;
    for (const fs::path& p : stale)
        if (fs::remove(p, ec)) ++removed;
    return removed;
}

void SaveFile::SetIvSourceForTests(std::function<void(std::span<uint8_t, 16>)> source) {
    TestIvSource() = std::move(source);
}

void SaveFile::SetKillPointForTests(KillPoint point, int spared) {
    TestKill() = {point, spared};
}

}  // namespace platform
