#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace platform {

// Caps on what one extraction may write; an archive beyond any of them is
// refused before its first file lands. Unpacked bytes are counted as they
// are written, so a size that lies in the directory gains nothing.
struct ZipLimits {
    uint64_t maxEntries = 100000;
    uint64_t maxTotalBytes = uint64_t{2} << 30;
    // Unpacked bytes per byte of archive; small totals are never refused for it.
    uint64_t maxRatio = 200;
    uint64_t ratioFloorBytes = uint64_t{1} << 20;
};

struct ZipEntry {
    std::string name;
    uint64_t size = 0;
    bool isDirectory = false;
};

// A zip archive opened for reading, from a file or from bytes it keeps. Not
// thread-safe: each thread opens its own.
class ZipArchive {
  public:
    static CodecResult<ZipArchive> OpenFile(const std::string& path);
    static CodecResult<ZipArchive> OpenMemory(std::vector<uint8_t> bytes);
    // Reads the bytes in place, without a copy: the caller keeps them alive
    // and unchanged while the archive is open.
    static CodecResult<ZipArchive> OpenView(std::span<const uint8_t> bytes);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // In archive order. Listed at the first call, so that an archive opened to
    // read a few entries by index never pays for the whole directory.
    const std::vector<ZipEntry>& Entries() const;
    // The number of entries, without listing them.
    size_t EntryCount() const;
    CodecResult<std::vector<uint8_t>> Read(size_t index) const;
    CodecResult<std::vector<uint8_t>> Read(std::string_view name) const;

    // Writes every file entry (folder entries are skipped) to `folder` joined
    // with its normalised name, making the entry's folders and replacing
    // existing files. The files are unpacked into a staging folder inside
    // `folder` and moved into place once all of them are complete, so a
    // refusal or a failure leaves no partial output. Refused: a name that
    // would leave `folder`, two entries naming one file, an archive beyond
    // `limits`.
    CodecStatus ExtractTo(const std::string& folder, const ZipLimits& limits = {}) const;

    // Bytes of the archive itself (the file, or the bytes it was opened from).
    uint64_t ArchiveSize() const;

    // Relative, without a ".." part, a drive or a rooted start.
    static bool IsSafeEntryName(std::string_view name);
    // The name with empty and "." parts dropped and "\\" read as "/"
    // ("d//f.bin" and "./d/f.bin" both give "d/f.bin"); empty when the name
    // is not safe or names no file.
    static std::string NormalizeEntryName(std::string_view name);

  private:
    struct Handle;
    explicit ZipArchive(std::unique_ptr<Handle> h);
    static CodecResult<ZipArchive> OpenBuffer(std::unique_ptr<Handle> h, const uint8_t* data, size_t size);
    std::unique_ptr<Handle> h_;
    mutable std::vector<ZipEntry> entries_;
    mutable bool listed_ = false;
};

// A finished archive in memory holding one entry of that name.
CodecResult<std::vector<uint8_t>> ZipSingleEntry(std::string_view entryName, std::span<const uint8_t> data);

}  // namespace platform
