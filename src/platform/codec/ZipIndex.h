#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace platform {

struct ZipIndexEntry {
    std::string name;  // as stored
    uint64_t size = 0;
    uint64_t compressedSize = 0;
    uint64_t localOffset = 0;  // of the entry's local header
    uint32_t crc = 0;
    uint16_t method = 0;  // 0 stored, 8 deflate
    uint16_t flags = 0;
    bool isDirectory = false;
    bool isSymlink = false;  // a symbolic link made on a Unix system: its data is the link's target
};

// The central directory of a zip archive, read in place from a read-only
// mapping of the file (or from bytes the caller keeps). Nothing changes after
// opening, so any number of threads read entries at once, each with a
// ZipInflater of its own; no per-thread handle re-reads the directory.
class ZipIndex {
  public:
    static CodecResult<ZipIndex> OpenFile(const std::string& path);
    // The caller keeps `bytes` alive and unchanged while the index is used.
    static CodecResult<ZipIndex> OpenView(std::span<const uint8_t> bytes);

    ZipIndex(ZipIndex&&) noexcept;
    ZipIndex& operator=(ZipIndex&&) noexcept;
    ~ZipIndex();

    // In archive order.
    const std::vector<ZipIndexEntry>& Entries() const { return entries_; }
    // The stored bytes of entry `i` (compressed when its method is deflate),
    // found through its local header; fails when they lie outside the archive.
    CodecResult<std::span<const uint8_t>> Data(size_t i) const;

  private:
    struct Mapping;
    ZipIndex() = default;
    CodecStatus Read();
    std::unique_ptr<Mapping> map_;
    std::span<const uint8_t> bytes_;
    std::vector<ZipIndexEntry> entries_;
};

// Unpacks entries of a ZipIndex; one per thread. Deflate runs on ISA-L's
// inflater; every entry's CRC-32 is checked against the directory.
class ZipInflater {
  public:
    ZipInflater();
    ~ZipInflater();
    ZipInflater(const ZipInflater&) = delete;
    ZipInflater& operator=(const ZipInflater&) = delete;

    // Unpacks entry `i`, handing its bytes to `sink` in pieces of at most
    // `chunk` bytes (a small entry in one piece); fails on damaged data, a size
    // or CRC that differs from the directory, an unknown method, encryption,
    // or when `sink` answers false.
    template <class Sink>
    CodecStatus Unpack(const ZipIndex& index, size_t i, Sink&& sink) {
        return Unpack(index, i, &sink,
                      [](void* s, const uint8_t* p, size_t n) { return (*static_cast<Sink*>(s))(p, n); });
    }
    CodecStatus Unpack(const ZipIndex& index, size_t i, void* ctx,
                       bool (*sink)(void*, const uint8_t*, size_t));

    static constexpr size_t kChunk = 1 << 20;

  private:
    struct State;
    std::unique_ptr<State> s_;
    std::vector<uint8_t> buf_;
};

}  // namespace platform
