/*
 * Stores a save as a 16-byte initialisation vector followed by AES-128-CBC ciphertext, and puts
 * HMAC tags in a companion file beside it. A write encrypts, makes sure the store has its record,
 * tags the new bytes together with the sound bytes they replace, and commits through temporary
 * files and renames. A read takes the raw bytes, gets an integrity verdict and only then
 * deciphers. Keys are derived from the password whenever they are needed; the only state kept in
 * memory between calls is two test hooks. Bad settings throw, while a bad name is reported through
 * the return value.
 */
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

#include "platform/codec/ReplaceFile.h"
#include "platform/engine/SafePath.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr size_t kIvSize = 16;
constexpr size_t kBlockSize = 16;
constexpr int kKeySize = 16;
// Neither this count nor the hash and key length are recorded in a save, so changing one of them
// makes existing saves undecipherable.
constexpr int kIterations = 100;

// The companion's key comes from the password alone, under a salt no cipher
// key uses, so knowing one key says nothing about the other.
constexpr std::string_view kMacSalt = "qoro save file integrity key";
// Another count or salt yields another key, under which the tags already on disk no longer match.
constexpr int kMacIterations = 1000;
constexpr size_t kTagSize = 32;
// "QSM1" tags cover the file's bytes only (earlier builds wrote them); "QSM2"
// tags cover the file's name as well, so a file and its companion copied over
// another slot fail there.
constexpr std::string_view kCompanionMagicV1 = "QSM1";
constexpr std::string_view kCompanionMagic = "QSM2";
constexpr std::string_view kCompanionSuffix = ".mac";
constexpr std::string_view kTempSuffix = ".savetmp";
// The store's own record lies in the folder as ".mac": the companion of the
// empty name, which no file can have.
constexpr std::string_view kStoreRecordName = ".mac";
constexpr std::string_view kStoreRecordMagic = "QSS1";

using Bytes = std::vector<uint8_t>;
using Iv = std::array<uint8_t, kIvSize>;
using Tag = std::array<uint8_t, kTagSize>;
using IvSource = std::function<void(std::span<uint8_t, 16>)>;

// Empty unless a test sets it; when set, Write takes its initialisation vector from here instead
// of from RAND_bytes.
IvSource& TestIvSource() {
    static IvSource source;
    return source;
}

// With `spared` at 2, the first two commits run through and the third stops at `point`. Later ones
// stop there too, until a test sets the switch again.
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

// The buffer size must be positive because ReadRaw would loop forever on reads of zero bytes,
// which succeed without reaching the end of the file.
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
    // A plain memset of memory about to go out of scope may be dropped as a dead store;
    // OPENSSL_cleanse is made not to be.
    ~Secret() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};
using Key = Secret<kKeySize>;
using MacKey = Secret<kTagSize>;

// The file's own initialisation vector serves as the salt, so the password and the first 16 bytes
// of a file are enough to get its key back, and saves with different vectors have different keys.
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

// Both the old tags over bytes alone and the newer named tags end here; TagOf passes in a message
// with the name in front. Failure throws instead of returning a tag, so an all-zero tag can't pass
// for a computed one.
Tag UnboundTagOf(const MacKey& key, std::span<const uint8_t> bytes) {
    Tag tag{};
    unsigned int n = 0;
    static const uint8_t kNothing = 0;  // HMAC wants a pointer even for no bytes
    if (!HMAC(EVP_sha256(), key.bytes.data(), static_cast<int>(key.bytes.size()),
              bytes.empty() ? &kNothing : bytes.data(), bytes.size(), tag.data(), &n) ||
        n != kTagSize)
        throw std::runtime_error("HMAC-SHA256 is not available");
    return tag;
}

// The name a tag binds: the same file reached by "a/b" or "a//b" binds alike.
std::string BoundName(std::string_view name) {
    return fs::path(name).lexically_normal().generic_string();
}

// The tag of a file's bytes under its name: the magic, the name's length as
// 4 bytes little-endian, the name, then the bytes.
Tag TagOf(const MacKey& key, std::string_view name, std::span<const uint8_t> bytes) {
    const std::string bound = BoundName(name);
    Bytes message(kCompanionMagic.begin(), kCompanionMagic.end());
    // The length fixes where the name ends, so name "ab" with bytes "c" can't give the same
    // message as name "a" with bytes "bc". For "a/b" the four bytes are 3, 0, 0, 0.
    for (int i = 0; i < 4; ++i) message.push_back(static_cast<uint8_t>(bound.size() >> (8 * i)));
    message.insert(message.end(), bound.begin(), bound.end());
    message.insert(message.end(), bytes.begin(), bytes.end());
    return UnboundTagOf(key, message);
}

Bytes Encode(std::string_view magic, const std::vector<Tag>& tags) {
    Bytes out(magic.begin(), magic.end());
    for (const Tag& t : tags) out.insert(out.end(), t.begin(), t.end());
    return out;
}

Bytes EncodeCompanion(const std::vector<Tag>& tags) {
    return Encode(kCompanionMagic, tags);
}

// The tags after `magic`; `most` 0 means any number, none included.
std::optional<std::vector<Tag>> Decode(const Bytes& bytes, std::string_view magic, size_t least, size_t most) {
    // The size is tested first, since std::equal would otherwise read past the end of a short
    // file.
    if (bytes.size() < magic.size() || !std::equal(magic.begin(), magic.end(), bytes.begin()))
        return std::nullopt;
    size_t body = bytes.size() - magic.size();
    // A companion of 68 bytes has a body of 64 and so two tags; one of 50 leaves 46, which is no
    // multiple of 32, and is refused. A store record of just the 4 magic bytes is valid and lists
    // nothing.
    if (body % kTagSize != 0 || body / kTagSize < least || (most > 0 && body / kTagSize > most))
        return std::nullopt;
    std::vector<Tag> tags(body / kTagSize);
    for (size_t i = 0; i < tags.size(); ++i)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(magic.size() + i * kTagSize), kTagSize,
                    tags[i].begin());
    return tags;
}

struct Companion {
    bool bound = true;  // QSM2; QSM1 tags cover the bytes alone
    std::vector<Tag> tags;
};

std::optional<Companion> DecodeCompanion(const Bytes& bytes) {
    // One tag stands for the current content; a second one stands for the content it replaced.
    if (auto tags = Decode(bytes, kCompanionMagic, 1, 2)) return Companion{true, std::move(*tags)};
    if (auto tags = Decode(bytes, kCompanionMagicV1, 1, 2)) return Companion{false, std::move(*tags)};
    return std::nullopt;
}

// CRYPTO_memcmp takes the same time wherever two tags first differ, which an ordinary comparison
// would not.
bool Listed(const std::vector<Tag>& tags, const Tag& tag) {
    for (const Tag& t : tags)
        if (CRYPTO_memcmp(t.data(), tag.data(), kTagSize) == 0) return true;
    return false;
}

// Runs either direction over the whole input in memory. The caller supplies the initialisation
// vector separately, so `in` must not contain it.
CodecResult<std::vector<uint8_t>> Crypt(bool encrypt, const Key& key, const Iv& iv,
                                        std::span<const uint8_t> in) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes of input become 32, and
    // empty input becomes 16.
    std::vector<uint8_t> out(in.size() + kBlockSize);
    int n = 0, tail = 0;
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.bytes.data(), iv.data(), encrypt) != 1 ||
        EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1)
        return CodecResult<std::vector<uint8_t>>::Fail("the cipher could not start");
    // When deciphering, this step checks the padding of the last block, which is where a wrong key
    // usually shows.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        return CodecResult<std::vector<uint8_t>>::Fail(
            encrypt ? "the cipher failed" : "cannot decipher: wrong password or damaged file");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

CodecResult<Bytes> Decipher(const std::string& password, const Bytes& file, std::string_view name) {
    // The smallest valid file is 32 bytes, the vector plus one block, because padding gives even
    // empty content a block. A file of 40 bytes fails, as 24 is not a multiple of 16.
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
    // The last, short read sets the stream's fail state but still delivers bytes, so gcount
    // decides whether to go on. A 10000-byte file with a 4096-byte buffer arrives as 4096, 4096
    // and 1808.
    while (in.read(buffer.data(), bufferSize) || in.gcount() > 0)
        data.insert(data.end(), buffer.begin(), buffer.begin() + in.gcount());
    // Reaching the end sets eof and fail but not bad, so this catches real read errors only.
    if (in.bad()) return CodecResult<std::vector<uint8_t>>::Fail("cannot read " + std::string(name));
    return data;
}

// Looks at the link itself, so a dangling symlink counts as present. A companion of that kind then
// makes its file damaged instead of being taken as absent.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path StoreRecordPath(const SaveFileSettings& s) {
    return fs::path(s.folder) / kStoreRecordName;
}

// Whether any file under the folder has a companion: a store that has one
// was written by a build that checks, so a file without one is damaged.
bool AnyCompanion(const SaveFileSettings& s) {
    std::error_code ec;
    const fs::path record = StoreRecordPath(s);
    for (fs::recursive_directory_iterator it(s.folder, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec))
        if (EndsWith(it->path().filename().string(), kCompanionSuffix) && it->path() != record &&
            it->is_regular_file(ec))
            return true;
    // A folder that does not exist yet also counts as having no companion.
    return false;
}

// What the companion, or the store's record, says about a file's bytes.
struct Integrity {
    enum State { kUnchecked, kSound, kDamaged } state;  // unchecked: a store no checking build wrote
    std::string why;                                     // when damaged
};

// The evidence is tried from the most specific to the least: the file's companion, the store's
// record, then any companion in the store. The first one found decides, so an unreadable companion
// means damage and never falls through to the record.
Integrity CheckIntegrity(const SaveFileSettings& s, std::string_view name, const std::string& path,
                         std::span<const uint8_t> file, const MacKey& key) {
    std::string companion = path + std::string(kCompanionSuffix);
    if (Exists(companion)) {
        auto bytes = ReadRaw(companion, "", s.bufferSize);
        auto record = bytes ? DecodeCompanion(*bytes) : std::nullopt;
        if (!record) return {Integrity::kDamaged, "its integrity record is unreadable"};
        // The magic found in the companion chooses the kind of tag to compute: with the name for
        // QSM2, over the bytes alone for QSM1.
        if (Listed(record->tags, record->bound ? TagOf(key, name, file) : UnboundTagOf(key, file)))
            return {Integrity::kSound, {}};
        return {Integrity::kDamaged, "the integrity check failed: wrong password or damaged file"};
    }
    const fs::path storeRecord = StoreRecordPath(s);
    if (Exists(storeRecord)) {
        // Files of an earlier build that were there when the store was first
        // written by this one are listed in its record.
        auto bytes = ReadRaw(storeRecord.string(), "", s.bufferSize);
        // An empty list is accepted here, unlike in a companion, because a new store has no
        // earlier files to list.
        auto listed = bytes ? Decode(*bytes, kStoreRecordMagic, 0, 0) : std::nullopt;
        if (!listed) return {Integrity::kDamaged, "the store's integrity record is unreadable"};
        if (Listed(*listed, TagOf(key, name, file))) return {Integrity::kSound, {}};
        return {Integrity::kDamaged, "its integrity record is missing"};
    }
    if (AnyCompanion(s)) return {Integrity::kDamaged, "its integrity record is missing"};
    return {Integrity::kUnchecked, {}};
}

// The tag under `name` of the file now at `path` when it may stand as the
// previous content of a new write: it passes its check, or is unchecked and
// deciphers.
std::optional<Tag> SoundTagAt(const SaveFileSettings& s, std::string_view name, const std::string& path,
                              const MacKey& key) {
    // An absent file gives no tag, so the first write under a name lists its own tag alone.
    auto file = ReadRaw(path, "", s.bufferSize);
    if (!file) return std::nullopt;
    Integrity in = CheckIntegrity(s, name, path, *file, key);
    if (in.state == Integrity::kDamaged) return std::nullopt;
    if (in.state == Integrity::kUnchecked && !Decipher(s.password, *file, "")) return std::nullopt;
    // Computed afresh and not taken from the companion, so a file that passed on an old tag
    // without a name gets a named one here.
    return TagOf(key, name, *file);
}

// Writes the bytes and flushes them to the disk before anyone renames them.
CodecStatus WriteDurable(const std::string& path, std::span<const uint8_t> bytes, int bufferSize) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return CodecStatus::Fail("cannot create " + path + ": " + std::strerror(errno));
    std::string error;
    for (size_t at = 0; at < bytes.size() && error.empty();) {
        size_t n = std::min(bytes.size() - at, static_cast<size_t>(bufferSize));
        ssize_t w = ::write(fd, bytes.data() + at, n);
        // A signal may interrupt the call before anything is written; the same chunk is then tried
        // again.
        if (w < 0 && errno == EINTR) continue;
        // A write may also take fewer bytes than asked, so `at` moves on by what was written and
        // the next round continues from there.
        if (w <= 0)
            error = "cannot write " + path + ": " + std::strerror(errno);
        else
            at += static_cast<size_t>(w);
    }
    // Without this flush, a crash after the rename could leave the final name on a file whose
    // bytes never reached the disk. On failure the partial file stays; callers remove it.
    if (error.empty() && ::fsync(fd) != 0) error = "cannot flush " + path + ": " + std::strerror(errno);
    if (::close(fd) != 0 && error.empty()) error = "cannot close " + path + ": " + std::strerror(errno);
    return error.empty() ? CodecStatus::Ok() : CodecStatus::Fail(error);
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
    // Temporaries lie beside their targets because a rename is atomic only within one file system.
    // For "a" they are "a.savetmp" and "a.mac.savetmp".
    const std::string dataTemp = path + std::string(kTempSuffix);
    const std::string macTemp = macPath + std::string(kTempSuffix);
    auto fail = [&](const std::string& error) {
        std::error_code ignored;
        fs::remove(dataTemp, ignored);
        fs::remove(macTemp, ignored);
        return CodecStatus::Fail(error);
    };
    // Taken once per commit, before any step can fail, so that each commit uses up exactly one
    // spared count.
    const SaveFile::KillPoint kill = TakeKillPoint();
    if (auto st = WriteDurable(dataTemp, data, bufferSize); !st) return fail(st.error());
    if (companion)
        if (auto st = WriteDurable(macTemp, *companion, bufferSize); !st) return fail(st.error());
    // Returns without fail(), so the temporaries stay behind as they would after a real kill.
    if (kill == SaveFile::KillPoint::BeforeRenames) return CodecStatus::Fail("stopped for a test");
    // Were the data renamed first, a kill in between would leave new bytes that the old companion
    // doesn't list, and they would read as damaged. This way the old bytes stay in place, and the
    // new companion still lists them as the previous content if they were sound.
    if (companion)
        fs::rename(macTemp, macPath, ec);
    else
        fs::remove(macPath, ec);
    if (ec) return fail("cannot replace " + macPath + ": " + ec.message());
    SyncFolder(folder);
    if (kill == SaveFile::KillPoint::BetweenRenames) return CodecStatus::Fail("stopped for a test");
    fs::rename(dataTemp, path, ec);
    // The new companion is already in place here and is not rolled back; its second tag, if there
    // is one, keeps the old data loading.
    if (ec) return fail("cannot replace " + path + ": " + ec.message());
    SyncFolder(folder);
    return CodecStatus::Ok();
}

// Gives the store its record before the first file is checked under it. A
// store with companions gets an empty one; a store no checking build wrote
// lists every file there that deciphers, so those keep loading. One rename
// puts the whole list in place, so a kill leaves the store as it was.
CodecStatus EnsureStoreRecord(const SaveFileSettings& s, const MacKey& key) {
    const fs::path record = StoreRecordPath(s);
    // The list is made once. A later call never extends it, so a file added afterwards without a
    // companion is refused.
    if (Exists(record)) return CodecStatus::Ok();
    std::vector<Tag> listed;
    // In a store that already has companions, a file without one counts as damaged; listing it now
    // would turn it into a sound one.
    if (!AnyCompanion(s)) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(s.folder, fs::directory_options::skip_permission_denied, ec),
             end;
             !ec && it != end; it.increment(ec)) {
            std::error_code kind;
            if (!it->is_regular_file(kind)) continue;
            const std::string leaf = it->path().filename().string();
            uintmax_t size = it->file_size(kind);
            // Skips companions, temporaries and sizes that no save can have before paying for a
            // read, a key derivation and a decryption.
            if (kind || EndsWith(leaf, kCompanionSuffix) || EndsWith(leaf, kTempSuffix) ||
                size < kIvSize + kBlockSize || (size - kIvSize) % kBlockSize != 0)
                continue;
            auto file = ReadRaw(it->path().string(), "", s.bufferSize);
            if (!file || !Decipher(s.password, *file, "")) continue;
            // The path relative to the folder, with forward slashes, is what a later Read of
            // "sub/a" binds, so the two tags agree.
            listed.push_back(TagOf(key, fs::relative(it->path(), s.folder, kind).generic_string(), *file));
        }
    }
    std::error_code ec;
    // The folder may not exist before the first write. If it can't be made, opening the temporary
    // below fails and reports it.
    fs::create_directories(s.folder, ec);
    const std::string temp = record.string() + std::string(kTempSuffix);
    if (auto st = WriteDurable(temp, Encode(kStoreRecordMagic, listed), s.bufferSize); !st) {
        fs::remove(temp, ec);
        return st;
    }
    fs::rename(temp, record, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return CodecStatus::Fail("cannot write the store's integrity record: " + ec.message());
    }
    SyncFolder(s.folder);
    return CodecStatus::Ok();
}

}  // namespace

// Lists the earlier files right away instead of at the first Write or Copy; Read never creates the
// record. Once the record exists, another call leaves it unchanged.
CodecStatus SaveFile::PrepareStore(const SaveFileSettings& s) {
    CheckSettings(s);
    MacKey macKey;
    if (!DeriveMacKey(s.password, macKey)) return CodecStatus::Fail("cannot derive the integrity key");
    return EnsureStoreRecord(s, macKey);
}

CodecResult<std::string> SaveFile::PathOf(const SaveFileSettings& s, std::string_view name) {
    CheckSettings(s);
    // A name ending in a slash, such as "a/", has an empty last part and names a folder, so it is
    // refused along with "." and "..".
    fs::path leaf = fs::path(name).filename();
    if (name.empty() || !IsConfinedRelativePath(name) || leaf.empty() || leaf == "." || leaf == "..")
        return CodecResult<std::string>::Fail("unsafe file name \"" + std::string(name) + "\"");
    // A save called "a.mac" would overwrite the companion of "a", and one ending in the temporary
    // suffix would be deleted by RemoveTemporaries.
    if (EndsWith(name, kCompanionSuffix) || EndsWith(name, kTempSuffix))
        return CodecResult<std::string>::Fail("reserved file name \"" + std::string(name) + "\"");
    return (fs::path(s.folder) / fs::path(name)).string();
}

// Everything that can fail without touching the existing save, from the name to the encryption,
// comes before the commit. The whole file is built in memory, so the buffer size only sets the
// chunks of disk access.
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
    // The vector goes in front in clear, since Decipher needs it before it can derive the key.
    std::vector<uint8_t> file(iv.begin(), iv.end());
    file.insert(file.end(), cipher->begin(), cipher->end());
    MacKey macKey;
    if (!DeriveMacKey(s.password, macKey)) return CodecStatus::Fail("cannot derive the integrity key");
    // This must come before the commit. The commit puts a companion into the store, after which
    // the earlier files without one would no longer be listed and would all read as damaged.
    if (auto st = EnsureStoreRecord(s, macKey); !st) return st;
    // The tag covers the vector and the ciphertext as stored, so a reader can check a file before
    // deciphering it.
    std::vector<Tag> tags = {TagOf(macKey, name, file)};
    // The old content is listed only if it passes now; otherwise a write stopped between the
    // renames would make a damaged file look sound. Identical bytes need no second tag.
    if (auto previous = SoundTagAt(s, name, *path, macKey); previous && *previous != tags[0])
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
    // Checked before deciphering, so changed bytes are refused here instead of coming out as
    // altered content. An unchecked file goes on and relies on the padding check alone.
    Integrity in = CheckIntegrity(s, name, *path, *file, macKey);
    if (in.state == Integrity::kDamaged)
        return CodecResult<std::vector<uint8_t>>::Fail("damaged file " + std::string(name) + ": " + in.why);
    return Decipher(s.password, *file, name);
}

// Tells only that a regular file is there, not that it would pass its check. An unsafe or reserved
// name answers false, while bad settings still throw.
bool SaveFile::Exists(const SaveFileSettings& s, std::string_view name) {
    auto path = PathOf(s, name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

// Copies the stored bytes without deciphering them, so the vector and the key stay the same and
// only the tag is made anew. A damaged source is copied as well, so success doesn't mean that the
// bytes passed.
CodecStatus SaveFile::Copy(const SaveFileSettings& s, std::string_view from, std::string_view to) {
    auto src = PathOf(s, from);
    if (!src) return CodecStatus::Fail(src.error());
    auto dst = PathOf(s, to);
    if (!dst) return CodecStatus::Fail(dst.error());
    auto bytes = ReadRaw(*src, from, s.bufferSize);
    if (!bytes) return CodecStatus::Fail(bytes.error());
    MacKey macKey;
    if (!DeriveMacKey(s.password, macKey)) return CodecStatus::Fail("cannot derive the integrity key");
    // Needed before the check, as in Write: an earlier file found in the new record then counts as
    // sound, and its copy gets a companion.
    if (auto st = EnsureStoreRecord(s, macKey); !st) return st;
    std::optional<Bytes> companion;
    switch (CheckIntegrity(s, from, *src, *bytes, macKey).state) {
        case Integrity::kSound: {
            // The copy is sound under its own name.
            std::vector<Tag> tags = {TagOf(macKey, to, *bytes)};
            // Keeps the replaced destination loadable if the commit stops between its renames.
            // When a file is copied onto itself both tags are equal, and one is enough.
            if (auto previous = SoundTagAt(s, to, *dst, macKey); previous && *previous != tags[0])
                tags.push_back(*previous);
            companion = EncodeCompanion(tags);
            break;
        }
        case Integrity::kUnchecked:
            // With no companion to write, Commit removes the one the destination may have, which
            // would not match the new bytes.
            break;
        case Integrity::kDamaged: {
            // The copy stays as damaged as its source: never bless bytes that failed.
            // (A companion that names the source fails under the copy's name too.)
            auto record = ReadRaw(*src + std::string(kCompanionSuffix), "", s.bufferSize);
            // A source without a companion gives the copy an empty one. It can't be decoded, so
            // the copy reads as damaged instead of being judged by the store's record.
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
        // Removing something absent is no error, so deleting twice succeeds and a second call also
        // clears a stray companion. If the data can't be removed, the loop ends and its companion
        // stays.
        fs::remove(p, ec);
        if (ec) return CodecStatus::Fail("cannot delete " + std::string(name) + ": " + ec.message());
    }
    return CodecStatus::Ok();
}

// Clears what stopped commits left, subfolders included. Run it while no write is under way, since
// it would also take that write's temporaries and make its rename fail.
int SaveFile::RemoveTemporaries(const SaveFileSettings& s) {
    CheckSettings(s);
    // Collected first and removed afterwards, because deleting entries during the walk may change
    // what the iterator still visits.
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

// An empty function brings back the random vectors.
void SaveFile::SetIvSourceForTests(std::function<void(std::span<uint8_t, 16>)> source) {
    TestIvSource() = std::move(source);
}

// Replaces both the point and the count; KillPoint::None lets commits run through again.
void SaveFile::SetKillPointForTests(KillPoint point, int spared) {
    TestKill() = {point, spared};
}

}  // namespace platform
