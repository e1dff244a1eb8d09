/*
 * Resolves file names under two roots, and reads, writes, ciphers, packs and hashes files. Names
 * are checked to stay under their root before they are joined to it, and a file in the writable
 * root wins over one in the streaming assets. OpenFile, IsFileExist and GetFileBytes send paths
 * holding "://" to the web loader. An encrypted file is a 4-byte marker and then the payload,
 * compressed first if asked, XORed with a repeating 16-byte key. Some methods throw on failure
 * while others log and return false or nullopt, so callers must know which kind they use.
 */
#include "framework/FileUtility.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "framework/EzDebug.h"
#include "framework/FileUtilityKey.h"
#include "platform/codec/Hash.h"
#include "platform/codec/Lzma.h"
#include "platform/codec/ReplaceFile.h"
#include "platform/codec/Zip.h"
#include "platform/engine/Application.h"
#include "platform/engine/SafePath.h"

namespace fs = std::filesystem;

namespace {

// Process-wide state of the static methods, read and written under lock. An empty dirRoot2 means
// not resolved yet, and an empty webLoader means DefaultWebLoader.
struct Roots {
    std::mutex lock;
    std::optional<std::string> dirRoot2;
    FileUtility::WebLoader webLoader;
};

Roots& TheRoots() {
    // A function-local static is built on first use, so code running during static initialisation
    // elsewhere finds it ready.
    static Roots roots;
    return roots;
}

bool IsWebPath(std::string_view path) {
    return path.find("://") != std::string_view::npos;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return FileUtility::ReadAllBytes(in);
}

std::optional<std::vector<uint8_t>> DefaultWebLoader(const std::string& url) {
    constexpr std::string_view kFile = "file://";
    if (url.rfind(kFile, 0) != 0) return std::nullopt;
    return ReadWholeFile(url.substr(kFile.size()));
}

std::optional<std::vector<uint8_t>> Fetch(const std::string& url) {
    // The loader is copied out and called without the lock. Otherwise a slow fetch would block
    // every user of the roots, and a loader calling back into DirRoot2Path would deadlock.
    FileUtility::WebLoader loader;
    {
        Roots& r = TheRoots();
        std::lock_guard<std::mutex> guard(r.lock);
        loader = r.webLoader;
    }
    return loader ? loader(url) : DefaultWebLoader(url);
}

// A name under a root: relative and without a ".." part.
bool StaysUnderRoot(std::string_view name) {
    return platform::IsConfinedRelativePath(name);
}

// A refused name gives an empty string, which IsFileFullPathSenior, CreateDirectory and
// SaveBytesToPath test for. Roots "/data" and "/data/" both give "/data/a.txt" for "a.txt".
std::string Join(const std::string& root, std::string_view name) {
    if (!StaysUnderRoot(name)) {
        EzDebug::LogError(platform::Format("file name leaves its root: {0}", name));
        return {};
    }
    if (root.empty()) return std::string(name);
    if (name.empty()) return root;
    return root.back() == '/' ? root + std::string(name) : root + "/" + std::string(name);
}

std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Writes the marker and the payload ciphered chunk by chunk.
bool WriteEncrypted(std::ostream& out, std::span<const uint8_t> payload) {
    out.write(reinterpret_cast<const char*>(FileUtility::fileHead.data()), FileUtility::fileHead.size());
    // The payload is read-only, so it is ciphered in a stack copy. Each EncryptBytes call starts
    // the key again at its first byte, while FileDecrypt deciphers the payload in one piece; the
    // two agree only if kCopyChunk is a multiple of 16.
    uint8_t chunk[FileUtility::kCopyChunk];
    for (size_t at = 0; at < payload.size() && out; at += sizeof chunk) {
        size_t n = std::min(sizeof chunk, payload.size() - at);
        std::memcpy(chunk, payload.data() + at, n);
        FileUtility::EncryptBytes({chunk, n});
        out.write(reinterpret_cast<const char*>(chunk), static_cast<std::streamsize>(n));
    }
    return static_cast<bool>(out);
}

void AppendUtf8(std::string& out, uint32_t cp) {
    // Surrogates and values beyond the Unicode range have no UTF-8 form and become U+FFFD, the
    // replacement character.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Four bits go in the lead byte and six in each of the next two: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Text as a stream reader takes it: UTF-8 unless a byte-order mark names
// UTF-16 or UTF-32; the mark itself is dropped.
std::string DecodeText(const std::vector<uint8_t>& b) {
    auto starts = [&](std::initializer_list<uint8_t> mark) {
        return b.size() >= mark.size() && std::equal(mark.begin(), mark.end(), b.begin());
    };
    // Builds a code unit by shifts, so the host's byte order does not matter. The bytes 3D D8 give
    // 0xD83D as little-endian and 0x3DD8 as big-endian.
    auto unit = [&](size_t at, int size, bool big) {
        uint32_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= uint32_t{b[at + static_cast<size_t>(big ? size - 1 - i : i)]} << (8 * i);
        return v;
    };
    auto wide = [&](size_t skip, int size, bool big) {
        std::string out;
        // Trailing bytes too few for a whole unit are dropped.
        for (size_t at = skip; at + static_cast<size_t>(size) <= b.size(); at += static_cast<size_t>(size)) {
            uint32_t cp = unit(at, size, big);
            // A high surrogate followed by a low one makes one character: D83D DE00 gives 0x10000
            // + 0xF400 + 0x200 = 0x1F600, and at moves past the second half. A lone surrogate
            // stays as it is and is replaced in AppendUtf8.
            if (size == 2 && cp >= 0xD800 && cp < 0xDC00 && at + 4 <= b.size()) {
                uint32_t lo = unit(at + 2, 2, big);
                if (lo >= 0xDC00 && lo < 0xE000) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    at += 2;
                }
            }
            AppendUtf8(out, cp);
        }
        return out;
    };
    if (starts({0xEF, 0xBB, 0xBF})) return {b.begin() + 3, b.end()};
    // The UTF-32 marks must be tried first: FF FE 00 00 also begins with the UTF-16 mark FF FE and
    // would be decoded as UTF-16 with a leading NUL.
    if (starts({0xFF, 0xFE, 0x00, 0x00})) return wide(4, 4, false);
    if (starts({0x00, 0x00, 0xFE, 0xFF})) return wide(4, 4, true);
    if (starts({0xFF, 0xFE})) return wide(2, 2, false);
    if (starts({0xFE, 0xFF})) return wide(2, 2, true);
    return {b.begin(), b.end()};
}

std::vector<uint8_t> ReadFileOrThrow(const std::string& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    // The vector sits inside the optional, so returning it without the move would copy it.
    return std::move(*bytes);
}

// Bridges codec calls that return a status to the methods that report failure by throwing.
void ThrowIfFailed(const platform::CodecStatus& s) {
    if (!s) throw std::runtime_error(s.error());
}

}  // namespace

std::string FileUtility::DIR_ROOT() {
    return platform::Application::streamingAssetsPath();
}

std::string FileUtility::DirRoot2Path() {
    Roots& r = TheRoots();
    std::lock_guard<std::mutex> guard(r.lock);
    // Resolved on first use and then kept until SetDirRoot2Path or ResetForTests changes it. The
    // caller gets a copy made under the lock, so a later change cannot touch the string it holds.
    if (!r.dirRoot2) {
        using platform::Application;
        using platform::RuntimePlatform;
        auto p = Application::platform();
        bool desktopEditor = p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor;
        r.dirRoot2 = desktopEditor ? Application::dataPath() : Application::persistentDataPath();
    }
    return *r.dirRoot2;
}

void FileUtility::SetDirRoot2Path(std::string path) {
    Roots& r = TheRoots();
    std::lock_guard<std::mutex> guard(r.lock);
    r.dirRoot2 = std::move(path);
}

// "/game/Assets" gives "/game"; "/game/MyAssets" and "/game/Assets/" are returned unchanged, since
// the slash is part of the match and the match must end the path.
std::string FileUtility::StripTrailingAssets(std::string_view dataPath) {
    constexpr std::string_view kAssets = "/Assets";
    if (dataPath.size() >= kAssets.size() && dataPath.substr(dataPath.size() - kAssets.size()) == kAssets)
        dataPath.remove_suffix(kAssets.size());
    return std::string(dataPath);
}

void FileUtility::SetWebLoader(WebLoader loader) {
    Roots& r = TheRoots();
    std::lock_guard<std::mutex> guard(r.lock);
    r.webLoader = std::move(loader);
}

void FileUtility::ResetForTests() {
    Roots& r = TheRoots();
    std::lock_guard<std::mutex> guard(r.lock);
    r.dirRoot2.reset();
    r.webLoader = nullptr;
}

// senior selects the writable root, otherwise the streaming assets; whether the file exists is not
// looked at.
std::string FileUtility::GetFileReadPath(std::string_view filename, bool senior) {
    return Join(senior ? DirRoot2Path() : DIR_ROOT(), filename);
}

bool FileUtility::IsFileFullPathSenior(std::string_view filename) {
    std::string path = GetFileReadPath(filename, true);
    // The error_code overload does not throw on a file system error; such a path simply counts as
    // no file.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::string> FileUtility::GetFileReadFullPath(std::string_view filename, bool checkInside) {
    // Checked before the lookups so that a refused name is logged once and gives nullopt instead
    // of Join's empty string.
    if (!StaysUnderRoot(filename)) {
        EzDebug::LogError(platform::Format("file name leaves its root: {0}", filename));
        return std::nullopt;
    }
    if (IsFileFullPathSenior(filename)) return GetFileReadPath(filename, true);
    // The streaming assets path is returned without looking for the file, so a value here does not
    // prove that it exists.
    if (checkInside) return GetFileReadPath(filename, false);
    return std::nullopt;
}

std::string FileUtility::GetFileWriteFullPath(std::string_view filename) {
    return Join(DirRoot2Path(), filename);
}

// Returns the full path, or an empty string for a refused name, before anything is deleted. The
// file system calls are the throwing ones, so a failure leaves as an exception, unlike in
// RemoveDir.
std::string FileUtility::CreateDirectory(std::string_view relativePath, bool delExist) {
    std::string path = GetFileWriteFullPath(relativePath);
    if (path.empty()) return path;
    if (delExist && fs::exists(path)) fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

// Has three outcomes: a stream, null for a local path that is no regular file, and an exception
// for a failed fetch or a file that cannot be opened. Web content is held whole in memory, which
// makes it seekable for FileDecrypt.
std::unique_ptr<std::istream> FileUtility::OpenFile(const std::string& filePath) {
    if (IsWebPath(filePath)) {
        auto bytes = Fetch(filePath);
        if (!bytes) throw std::runtime_error(filePath);
        return std::make_unique<std::istringstream>(std::string(bytes->begin(), bytes->end()));
    }
    std::error_code ec;
    if (!fs::is_regular_file(filePath, ec)) return nullptr;
    auto in = std::make_unique<std::ifstream>(filePath, std::ios::binary);
    if (!*in) throw std::runtime_error("cannot open " + filePath + ": " + std::strerror(errno));
    return in;
}

bool FileUtility::IsFileExist(const std::string& filePath) {
    // A web path exists when its fetch succeeds, so asking costs as much as reading the content.
    if (IsWebPath(filePath)) return Fetch(filePath).has_value();
    std::error_code ec;
    return fs::is_regular_file(filePath, ec);
}

std::optional<std::vector<uint8_t>> FileUtility::GetFileBytes(const std::string& filePath) {
    // Both kinds of path throw on failure, so the handler below logs them in one place. An empty
    // file gives an empty vector, not nullopt.
    try {
        if (IsWebPath(filePath)) {
            auto bytes = Fetch(filePath);
            if (!bytes) throw std::runtime_error(filePath);
            return bytes;
        }
        return ReadFileOrThrow(filePath);
    } catch (const std::exception& e) {
        EzDebug::LogError(platform::Format("GetFileBytes err : {0}", e.what()));
        return std::nullopt;
    }
}

std::vector<uint8_t> FileUtility::ReadAllBytes(std::istream& stream) {
    std::vector<uint8_t> out;
    char chunk[64 * 1024];
    // A short last read sets the fail state although it delivered bytes, so gcount decides: 100000
    // bytes arrive as 65536 and then 34464, and the next read delivers 0 and ends the loop. Only
    // bad() is an error.
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0)
        out.insert(out.end(), chunk, chunk + stream.gcount());
    if (stream.bad()) throw std::runtime_error("stream read failed");
    return out;
}

std::optional<std::string> FileUtility::GetStrFromPath(const std::string& path, bool encrypt) {
    if (path.empty()) return std::nullopt;
    try {
        auto in = OpenFile(path);
        if (!in) return std::nullopt;
        // Deciphered text is returned byte for byte, keeping any byte-order mark and without
        // unpacking; only plain files go through DecodeText.
        if (encrypt) {
            auto payload = FileDecrypt(*in, false);
            return std::string(payload.begin(), payload.end());
        }
        return DecodeText(ReadAllBytes(*in));
    } catch (const std::exception& e) {
        EzDebug::LogWarning(platform::Format("GetStrFromPath {0} err:{1}", path, e.what()));
        return std::nullopt;
    }
}

std::optional<std::string> FileUtility::GetStrFromFile(std::string_view fileName, bool checkInside,
                                                       bool encrypt) {
    auto path = GetFileReadFullPath(fileName, checkInside);
    // A missing path becomes an empty string, which GetStrFromPath answers with nullopt.
    return GetStrFromPath(path.value_or(std::string()), encrypt);
}

// A missing file and an empty one both give 0; -1 means that the file system could not answer.
int64_t FileUtility::GetFileSize(const std::string& fileName) {
    std::error_code ec;
    bool exists = fs::exists(fileName, ec);
    if (ec) return -1;
    if (!exists) return 0;
    auto size = fs::file_size(fileName, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

// Hashes in chunks, so a large file is not held in memory. On failure the error text is returned
// in place of the digest, so a checksum comparison fails instead of throwing.
std::string FileUtility::GetFileMd5(const std::string& fileName) {
    try {
        std::ifstream in(fileName, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + fileName + ": " + std::strerror(errno));
        platform::HashStream md5(platform::HashStream::Kind::Md5);
        char chunk[64 * 1024];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            md5.Update({reinterpret_cast<const uint8_t*>(chunk), static_cast<size_t>(in.gcount())});
        if (in.bad()) throw std::runtime_error("cannot read " + fileName);
        return md5.FinishHex();
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Throws on failure, where SaveBytesToPath logs and returns false.
void FileUtility::WriteFile(const std::string& filePath, std::span<const uint8_t> data) {
    ThrowIfFailed(platform::WriteFileReplacing(filePath, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return static_cast<bool>(out);
    }));
}

bool FileUtility::SaveBytesToPath(std::span<const uint8_t> data, const std::string& path, bool encrypt) {
    // SaveStrToFile relies on this test: GetFileWriteFullPath gives an empty path for a refused
    // name.
    if (path.empty()) return false;
    auto status = platform::WriteFileReplacing(path, [&](std::ostream& out) {
        if (encrypt) return WriteEncrypted(out, data);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return static_cast<bool>(out);
    });
    if (!status) {
        EzDebug::LogError(platform::Format("SaveBytesToPath {0} err:{1}", path, status.error()));
        return false;
    }
    return true;
}

bool FileUtility::SaveStrToFile(std::string_view str, std::string_view fileName, bool encrypt) {
    return SaveBytesToPath(AsBytes(str), GetFileWriteFullPath(fileName), encrypt);
}

bool FileUtility::RemoveFile(const std::string& fileName) {
    std::error_code ec;
    // A file that is already gone leaves ec clear and counts as success.
    if (fs::exists(fileName, ec) && !ec) fs::remove(fileName, ec);
    if (ec) {
        EzDebug::LogError(platform::Format("fail del file {0}:{1}", fileName, ec.message()));
        return false;
    }
    return true;
}

bool FileUtility::RemoveDir(const std::string& dir) {
    std::error_code ec;
    // A missing directory is a success here too. After a failure, part of the tree may already be
    // deleted.
    if (fs::exists(dir, ec) && !ec) fs::remove_all(dir, ec);
    if (ec) {
        EzDebug::LogError(platform::Format("fail del dir {0}:{1}", dir, ec.message()));
        return false;
    }
    return true;
}

bool FileUtility::CopyStream(std::istream& input, std::ostream& output, bool encrypt) {
    char chunk[kCopyChunk];
    try {
        for (;;) {
            // Reaching the end also sets the fail state, so gcount ends the loop and only bad()
            // counts as a read error.
            input.read(chunk, sizeof chunk);
            auto n = input.gcount();
            if (input.bad()) throw std::runtime_error("read failed");
            if (n <= 0) break;
            // Ciphers in place, restarting the key with each chunk as WriteEncrypted does, but
            // writes no marker in front.
            if (encrypt) EncryptBytes({reinterpret_cast<uint8_t*>(chunk), static_cast<size_t>(n)});
            if (!output.write(chunk, n)) throw std::runtime_error("write failed");
        }
        // Pushes buffered bytes out now, so that a late write error is returned as false rather
        // than going unnoticed.
        if (!output.flush()) throw std::runtime_error("flush failed");
        return true;
    } catch (const std::exception& e) {
        EzDebug::Log(platform::Format("fail to copy stream: {0}", e.what()));
        return false;
    }
}

// Ciphers in place, and since XOR undoes itself, the same call deciphers. A negative len takes the
// whole body; otherwise only the first len bytes change. The key starts at the first byte of body
// on every call.
void FileUtility::EncryptBytes(std::span<uint8_t> body, int len) {
    size_t n = len < 0 ? body.size() : static_cast<size_t>(len);
    if (n > body.size()) throw std::out_of_range("EncryptBytes: length beyond the array");
    auto key = GetFileEncryptKeyCode();
    // The two key words and the mask 15 below depend on this length; a key of another size stops
    // the build here.
    static_assert(decltype(key)::extent == 16);
    // The key is 16 bytes, so two 64-bit words of it line up with every 16-byte
    // block of the body: XORing words lets the compiler vectorise the loop,
    // which the byte loop's modulo prevented.
    uint64_t k0, k1;
    // memcpy avoids alignment and aliasing trouble. Key and body words are loaded in the same byte
    // order, so the result equals a bytewise XOR on any host.
    std::memcpy(&k0, key.data(), 8);
    std::memcpy(&k1, key.data() + 8, 8);
    uint8_t* p = body.data();
    size_t i = 0;
    // With n = 55 this loop takes 32 bytes, the next one 16 and the last one 7. Each loop ends on
    // a multiple of 16, so k0 lines up again and the tail starts at key[0].
    for (; i + 32 <= n; i += 32) {
        uint64_t a, b, c, d;
        std::memcpy(&a, p + i, 8);
        std::memcpy(&b, p + i + 8, 8);
        std::memcpy(&c, p + i + 16, 8);
        std::memcpy(&d, p + i + 24, 8);
        a ^= k0;
        b ^= k1;
        c ^= k0;
        d ^= k1;
        std::memcpy(p + i, &a, 8);
        std::memcpy(p + i + 8, &b, 8);
        std::memcpy(p + i + 16, &c, 8);
        std::memcpy(p + i + 24, &d, 8);
    }
    for (; i + 16 <= n; i += 16) {
        uint64_t a, b;
        std::memcpy(&a, p + i, 8);
        std::memcpy(&b, p + i + 8, 8);
        a ^= k0;
        b ^= k1;
        std::memcpy(p + i, &a, 8);
        std::memcpy(p + i + 8, &b, 8);
    }
    for (; i < n; ++i) p[i] ^= key[i & 15];
}

std::span<const uint8_t, 16> FileUtility::GetFileEncryptKeyCode() {
    return qoro_build::kFileEncryptKey;
}

std::vector<uint8_t> FileUtility::LZMACompress(std::span<const uint8_t> input) {
    auto packed = platform::LzmaAloneCompress(input);
    if (!packed) throw std::runtime_error(packed.error());
    return std::move(packed).value();
}

std::vector<uint8_t> FileUtility::LZMADecompress(std::span<const uint8_t> input) {
    auto unpacked = platform::LzmaAloneDecompress(input);
    if (!unpacked) throw std::runtime_error(unpacked.error());
    return std::move(unpacked).value();
}

void FileUtility::FileEncrypt(const std::string& orginalFile, const std::string& outputFile, bool zip) {
    std::vector<uint8_t> payload = ReadFileOrThrow(orginalFile);
    // Compression comes before the cipher, so FileDecrypt deciphers first and then unpacks. The
    // marker is the same either way, so the reader must pass the same zip value.
    if (zip) payload = LZMACompress(payload);
    ThrowIfFailed(platform::WriteFileReplacing(
        outputFile, [&](std::ostream& out) { return WriteEncrypted(out, payload); }));
}

std::vector<uint8_t> FileUtility::FileDecrypt(std::span<const uint8_t> file, bool zip) {
    // The minimum keeps a file shorter than the marker from being read past its end; it gives an
    // empty payload. Of 10 bytes, the last 6 are the payload.
    std::vector<uint8_t> payload(file.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(4, file.size())),
                                 file.end());
    EncryptBytes(payload);
    if (zip) payload = LZMADecompress(payload);
    return payload;
}

std::vector<uint8_t> FileUtility::FileDecrypt(std::istream& input, bool zip) {
    // The marker is skipped, not checked.
    input.seekg(4, std::ios::beg);
    // A failed seek, as on a string stream of fewer than four bytes, is handled like an empty
    // file.
    if (!input) return FileDecrypt(std::span<const uint8_t>{}, zip);
    std::vector<uint8_t> payload = ReadAllBytes(input);
    EncryptBytes(payload);
    if (zip) payload = LZMADecompress(payload);
    return payload;
}

void FileUtility::FileDecrypt(const std::string& orginalFile, const std::string& outputFile, bool zip) {
    // The input is fully read and deciphered before the output is written, so a failure up to here
    // leaves the output file as it was.
    std::vector<uint8_t> plain = FileDecrypt(ReadFileOrThrow(orginalFile), zip);
    WriteFile(outputFile, plain);
}

bool FileUtility::IsFileEncrypt(std::istream* stream) {
    if (!stream) return false;
    std::array<uint8_t, 4> head{};
    stream->read(reinterpret_cast<char*>(head.data()), head.size());
    // A stream shorter than four bytes cannot match. The position is not restored; FileDecrypt can
    // still follow a match because it seeks from the beginning.
    return stream->gcount() == 4 && head == fileHead;
}

bool FileUtility::IsFileEncrypt(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // Throwing keeps an unreadable file apart from one that was read and carries no marker.
    if (!in) throw std::runtime_error("cannot open " + file + ": " + std::strerror(errno));
    return IsFileEncrypt(&in);
}

bool FileUtility::Unzip(const std::string& fileName, const std::string& storagePath,
                        const platform::ZipLimits& limits) {
    auto archive = platform::ZipArchive::OpenFile(fileName);
    // A failed open is turned into the same status as a failed extraction, so both are logged and
    // returned in one place.
    platform::CodecStatus status =
        archive ? archive->ExtractTo(storagePath, limits) : platform::CodecStatus::Fail(archive.error());
    if (!status) {
        EzDebug::Log(platform::Format("unzip file : {0} err {1}", fileName, status.error()));
        return false;
    }
    return true;
}
