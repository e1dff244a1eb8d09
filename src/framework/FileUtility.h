#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Zip.h"

// The one place for file paths and file content: the packaged (read-only) root
// and the writable root, whole-file and stream reads and writes, the framework
// file format (a 4-byte marker, then the payload XORed with the build's key,
// optionally LZMA-packed first), zip extraction, MD5 and deletion.
//
// Names joined to a root must stay under it: a rooted name or one with a ".."
// part is refused (logged; the path answers empty). Whole-file writes go
// through a temporary file renamed over the target, so a failed write keeps
// the old file. Safe to call from any thread.
class FileUtility {
  public:
    static constexpr std::array<uint8_t, 4> fileHead{0x81, 0x82, 0x83, 0x84};
    static constexpr int kCopyChunk = 2048;

    // Roots. The packaged root is the platform's streaming-assets folder. The
    // writable root is set by the application at start; read before that, it
    // is the data path in the editor on Windows or macOS, else the persistent
    // data path.
    static std::string DIR_ROOT();
    static std::string DirRoot2Path();
    static void SetDirRoot2Path(std::string path);
    // "<project>/Assets" -> "<project>": only a trailing "/Assets" goes.
    static std::string StripTrailingAssets(std::string_view dataPath);

    // Fetches a "scheme://..." path whole; empty on a fetch error. The default
    // reads "file://" paths from disk and fails for any other scheme.
    using WebLoader = std::function<std::optional<std::vector<uint8_t>>(const std::string& url)>;
    static void SetWebLoader(WebLoader loader);
    static void ResetForTests();

    static std::string GetFileReadPath(std::string_view filename, bool senior);
    static bool IsFileFullPathSenior(std::string_view filename);
    // The writable-root path when the file is there, else the packaged path
    // (unchecked) when `checkInside`, else none.
    static std::optional<std::string> GetFileReadFullPath(std::string_view filename, bool checkInside);
    static std::string GetFileWriteFullPath(std::string_view filename);
    // The folder under the writable root, emptied first when `delExist`.
    static std::string CreateDirectory(std::string_view relativePath, bool delExist);

    // Null when a plain file does not exist; throws std::runtime_error when a
    // "://" fetch fails (the message is the path) or the file cannot be opened.
    static std::unique_ptr<std::istream> OpenFile(const std::string& filePath);
    static bool IsFileExist(const std::string& filePath);
    static std::optional<std::vector<uint8_t>> GetFileBytes(const std::string& filePath);
    static std::vector<uint8_t> ReadAllBytes(std::istream& stream);
    // Text of a file, deciphered after its marker when `encrypt`; without, a
    // byte-order mark picks UTF-16/32 over UTF-8. None on any failure.
    static std::optional<std::string> GetStrFromPath(const std::string& path, bool encrypt);
    static std::optional<std::string> GetStrFromFile(std::string_view fileName, bool checkInside,
                                                     bool encrypt);
    // 0 for a missing file, -1 on any failure.
    static int64_t GetFileSize(const std::string& fileName);
    // 32 lower-case hex digits, or the failure's message.
    static std::string GetFileMd5(const std::string& fileName);

    // Throws std::runtime_error on failure.
    static void WriteFile(const std::string& filePath, std::span<const uint8_t> data);
    static bool SaveBytesToPath(std::span<const uint8_t> data, const std::string& path, bool encrypt);
    static bool SaveStrToFile(std::string_view str, std::string_view fileName, bool encrypt);
    static bool RemoveFile(const std::string& fileName);
    static bool RemoveDir(const std::string& dir);

    // Copies in chunks of up to 2048 bytes, ciphering each chunk when
    // `encrypt`. False (logged) when a read, a write or the flush fails; the
    // output then holds a partial copy that the caller must not use.
    static bool CopyStream(std::istream& input, std::ostream& output, bool encrypt);
    // XORs bytes 0..len-1 with key byte (i mod 16); a negative len means all.
    static void EncryptBytes(std::span<uint8_t> body, int len = -1);
    static std::span<const uint8_t, 16> GetFileEncryptKeyCode();

    // Throw std::runtime_error on failure (also for a stated unpacked length
    // that is negative or above the codec's limit, or unpacked data that runs
    // past that limit). A stream whose length is unknown (all ones, as `xz
    // --format=lzma` writes) is read to its end marker.
    static std::vector<uint8_t> LZMACompress(std::span<const uint8_t> input);
    static std::vector<uint8_t> LZMADecompress(std::span<const uint8_t> input);

    // The framework file format. The marker is written but never checked on
    // reading; packing is agreed by the `zip` flag, not recorded. Failures throw.
    static void FileEncrypt(const std::string& orginalFile, const std::string& outputFile, bool zip);
    static std::vector<uint8_t> FileDecrypt(std::istream& input, bool zip);
    static std::vector<uint8_t> FileDecrypt(std::span<const uint8_t> file, bool zip);
    static void FileDecrypt(const std::string& orginalFile, const std::string& outputFile, bool zip);
    // Whether the next 4 bytes are the marker; false for no stream or fewer bytes.
    static bool IsFileEncrypt(std::istream* stream);
    static bool IsFileEncrypt(const std::string& file);

    // Extracts every file entry under `storagePath`; false (logged) on any
    // failure, including an entry whose name would leave the folder, two
    // entries naming one file and an archive beyond `limits`. A failure
    // leaves no file of the archive behind.
    static bool Unzip(const std::string& fileName, const std::string& storagePath,
                      const platform::ZipLimits& limits = {});
};
