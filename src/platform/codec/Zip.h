#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace platform {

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

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // In archive order.
    const std::vector<ZipEntry>& Entries() const { return entries_; }
    CodecResult<std::vector<uint8_t>> Read(size_t index) const;
    CodecResult<std::vector<uint8_t>> Read(std::string_view name) const;

    // Writes every file entry (folder entries are skipped) to `folder` joined
    // with its name, making the entry's folders and replacing existing files.
    // An entry whose name would leave `folder` stops the extraction as a
    // failure; entries written before a failure stay.
    CodecStatus ExtractTo(const std::string& folder) const;

    // Relative, without a ".." part, a drive or a rooted start.
    static bool IsSafeEntryName(std::string_view name);

private:
    struct Handle;
    explicit ZipArchive(std::unique_ptr<Handle> h);
    std::unique_ptr<Handle> h_;
    std::vector<ZipEntry> entries_;
};

// A finished archive in memory holding one entry of that name.
CodecResult<std::vector<uint8_t>> ZipSingleEntry(std::string_view entryName, std::span<const uint8_t> data);

}  // namespace platform
