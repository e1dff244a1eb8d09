/*
 * Lists a zip archive by parsing its directory straight from memory and unpacks entries with
 * ISA-L. OpenFile maps the file and OpenView borrows the caller's bytes; both then run Read, which
 * finds the end record and turns the central directory into entries. Data locates an entry's
 * packed bytes without copying them, and ZipInflater::Unpack checks and passes the content on to a
 * sink in pieces. Offsets and lengths come from the archive itself, so each is compared with the
 * bytes available before it is followed.
 */
#include "platform/codec/ZipIndex.h"

#include <fcntl.h>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Assembled byte by byte because zip fields are little-endian and may sit at any address, where a
// direct wider load could be misaligned.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint64_t U64(const uint8_t* p) {
    return uint64_t{U32(p)} | (uint64_t{U32(p + 4)} << 32);
}

constexpr uint32_t kEndSig = 0x06054b50, kEnd64Sig = 0x06064b50, kLocator64Sig = 0x07064b50,
                   kCentralSig = 0x02014b50, kLocalSig = 0x04034b50;

}  // namespace

// Owns the mapped pages. It is held by pointer, so moving a ZipIndex does not unmap them and
// `bytes_` keeps pointing at valid memory.
struct ZipIndex::Mapping {
    void* base = nullptr;
    size_t size = 0;
    ~Mapping() {
        if (base) ::munmap(base, size);
    }
};

ZipIndex::ZipIndex(ZipIndex&&) noexcept = default;
ZipIndex& ZipIndex::operator=(ZipIndex&&) noexcept = default;
ZipIndex::~ZipIndex() = default;

CodecResult<ZipIndex> ZipIndex::OpenFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return CodecResult<ZipIndex>::Fail("zip: cannot open " + path + ": " + std::strerror(errno));
    struct stat st {};
    ZipIndex z;
    z.map_ = std::make_unique<Mapping>();
    // An empty file cannot be mapped; it leaves `base` null and is reported as a failure below.
    // The mapping outlives the descriptor, which is closed either way.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            z.map_->base = p;
            z.map_->size = static_cast<size_t>(st.st_size);
        }
    }
    ::close(fd);
    if (!z.map_->base) return CodecResult<ZipIndex>::Fail("zip: cannot map " + path);
    z.bytes_ = {static_cast<const uint8_t*>(z.map_->base), z.map_->size};
    if (CodecStatus s = z.Read(); !s) return CodecResult<ZipIndex>::Fail(s.error() + " in " + path);
    return z;
}

CodecResult<ZipIndex> ZipIndex::OpenView(std::span<const uint8_t> bytes) {
    ZipIndex z;
    z.bytes_ = bytes;
    if (CodecStatus s = z.Read(); !s) return CodecResult<ZipIndex>::Fail(s.error());
    return z;
}

CodecStatus ZipIndex::Read() {
    const uint8_t* b = bytes_.data();
    const size_t n = bytes_.size();
    auto fail = [](const char* what) { return CodecStatus::Fail(std::string("zip: ") + what); };
    if (n < 22) return fail("not a zip archive");
    // The end record sits before a comment of at most 64 KiB.
    size_t end = n - 22;
    // The 22 bytes are the end record without its comment. With n = 100,000 the search runs
    // backwards from 99,978 to 34,443; in smaller archives it stops at 0.
    const size_t stop = n - 22 > 0xffff ? n - 22 - 0xffff : 0;
    for (;; --end) {
        // Also requires the comment to fit in the archive, which passes over many chance matches
        // of the signature.
        if (U32(b + end) == kEndSig && end + 22 + U16(b + end + 20) <= n) break;
        if (end == stop) return fail("not a zip archive");
    }
    uint64_t count = U16(b + end + 10), cdSize = U32(b + end + 12), cdOffset = U32(b + end + 16);
    // Fields at their largest value send the reader to the zip64 end record,
    // when there is one (an archive of exactly 65,535 entries may have none).
    if ((count == 0xffff || cdSize == 0xffffffff || cdOffset == 0xffffffff) && end >= 20 &&
        U32(b + end - 20) == kLocator64Sig) {
        // The locator is the 20 bytes just before the end record, and its offset 8 holds the
        // position of the zip64 record, whose fixed part takes 56 bytes.
        uint64_t at = U64(b + end - 20 + 8);
        if (at > n || n - at < 56 || U32(b + at) != kEnd64Sig) return fail("damaged zip64 end record");
        count = U64(b + at + 32);
        cdSize = U64(b + at + 40);
        cdOffset = U64(b + at + 48);
    }
    // The offset is checked first so that the subtraction cannot wrap; adding the two 64-bit
    // values could.
    if (cdOffset > n || cdSize > n - cdOffset) return fail("central directory outside the archive");
    // Each directory record takes at least 46 bytes: a count beyond that is a lie.
    if (count > cdSize / 46) return fail("damaged central directory");
    // The check above ties the count to the directory's real size, so a false count cannot force a
    // huge reservation.
    entries_.reserve(static_cast<size_t>(count));
    const uint8_t* p = b + cdOffset;
    const uint8_t* cdEnd = p + cdSize;
    for (uint64_t k = 0; k < count; ++k) {
        if (cdEnd - p < 46 || U32(p) != kCentralSig) return fail("damaged central directory");
        const size_t nameLen = U16(p + 28), extraLen = U16(p + 30), commentLen = U16(p + 32);
        // A name of 5 bytes with 20 extra bytes and no comment makes a record of 71 bytes, all of
        // which must lie before cdEnd.
        if (static_cast<size_t>(cdEnd - p) < 46 + nameLen + extraLen + commentLen)
            return fail("damaged central directory");
        ZipIndexEntry e;
        e.flags = U16(p + 8);
        e.method = U16(p + 10);
        e.crc = U32(p + 16);
        e.compressedSize = U32(p + 20);
        e.size = U32(p + 24);
        e.localOffset = U32(p + 42);
        e.name.assign(reinterpret_cast<const char*>(p + 46), nameLen);
        // Sizes and offset that do not fit 32 bits are in the zip64 field, in this order.
        const uint8_t* x = p + 46 + nameLen;
        const uint8_t* xEnd = x + extraLen;
        // Each extra field is a 2-byte id, a 2-byte length and that many bytes. A field running
        // past the end stops the walk without failing the archive.
        while (xEnd - x >= 4) {
            const uint16_t id = U16(x), len = U16(x + 2);
            if (static_cast<size_t>(xEnd - x - 4) < len) break;
            if (id == 0x0001) {
                const uint8_t* v = x + 4;
                const uint8_t* vEnd = v + len;
                for (uint64_t* field : {&e.size, &e.compressedSize, &e.localOffset}) {
                    // Only values at their 32-bit maximum are stored here. If size and localOffset
                    // are at the maximum but compressedSize is 1,000, the first 8 bytes are the
                    // size and the next 8 the offset.
                    if (*field != 0xffffffff) continue;
                    if (vEnd - v < 8) return fail("damaged zip64 field");
                    *field = U64(v);
                    v += 8;
                }
            }
            x += 4 + len;
        }
        e.isDirectory = !e.name.empty() && e.name.back() == '/';
        // Made on Unix (3): the high half of the external attributes is the file's mode.
        constexpr uint32_t kTypeMask = 0170000, kLink = 0120000;
        // A mode of 0120777 masked with 0170000 leaves 0120000, a link.
        e.isSymlink = (U16(p + 4) >> 8) == 3 && ((U32(p + 38) >> 16) & kTypeMask) == kLink;
        entries_.push_back(std::move(e));
        p += 46 + nameLen + extraLen + commentLen;
    }
    return CodecStatus::Ok();
}

// Returns a view into the archive, still compressed if the entry is. It stays valid only as long
// as the mapping or the caller's bytes do.
CodecResult<std::span<const uint8_t>> ZipIndex::Data(size_t i) const {
    using R = CodecResult<std::span<const uint8_t>>;
    if (i >= entries_.size()) return R::Fail("zip: no entry " + std::to_string(i));
    const ZipIndexEntry& e = entries_[i];
    const size_t n = bytes_.size();
    const uint8_t* b = bytes_.data();
    if (e.localOffset > n || n - e.localOffset < 30 || U32(b + e.localOffset) != kLocalSig)
        return R::Fail("zip: damaged local header of " + e.name);
    // Name and extra lengths are taken from the local header because its extra field may differ in
    // length from the directory's. With a header at 0, a 5-byte name and no extra, the data starts
    // at 35.
    const uint64_t start = e.localOffset + 30 + U16(b + e.localOffset + 26) + U16(b + e.localOffset + 28);
    if (start > n || e.compressedSize > n - start)
        return R::Fail("zip: data of " + e.name + " outside the archive");
    return std::span<const uint8_t>(b + start, static_cast<size_t>(e.compressedSize));
}

struct ZipInflater::State {
    inflate_state isal;
};

// The inflate state and `buf_` are reused from call to call, so one inflater can unpack only one
// entry at a time.
ZipInflater::ZipInflater() : s_(std::make_unique<State>()) {}
ZipInflater::~ZipInflater() = default;

// A stored entry is verified before the sink sees a byte. A deflated one is passed on while it is
// unpacked, so after a failure the caller must discard what the sink received.
CodecStatus ZipInflater::Unpack(const ZipIndex& index, size_t i, void* ctx,
                                bool (*sink)(void*, const uint8_t*, size_t)) {
    CodecResult<std::span<const uint8_t>> data = index.Data(i);
    if (!data) return CodecStatus::Fail(data.error());
    const ZipIndexEntry& e = index.Entries()[i];
    auto fail = [&](const char* what) { return CodecStatus::Fail("zip: " + e.name + ": " + what); };
    if (e.flags & 1) return fail("encrypted");
    if (e.method == 0) {
        if (data->size() != e.size) return fail("stored size differs from the directory");
        if (crc32_gzip_refl(0, data->data(), data->size()) != e.crc) return fail("CRC mismatch");
        for (size_t at = 0; at < data->size(); at += kChunk)
            if (!sink(ctx, data->data() + at, std::min(kChunk, data->size() - at)))
                return fail("cannot write");
        return CodecStatus::Ok();
    }
    if (e.method != 8) return fail("unknown compression method");
    // One piece for an entry that fits the buffer; the size in the directory
    // is a hint only, the data decides and is checked against it.
    if (buf_.empty()) buf_.resize(kChunk);
    inflate_state& st = s_->isal;
    isal_inflate_init(&st);
    st.crc_flag = ISAL_GZIP_NO_HDR;  // the CRC-32 of the output, computed on the way
    st.next_in = const_cast<uint8_t*>(data->data());
    // ISA-L counts input in 32 bits, so larger data is fed in pieces: 5 GiB goes in as
    // 4,294,967,295 bytes and then 1,073,741,825. `fedIn` is the total handed over so far.
    st.avail_in = static_cast<uint32_t>(std::min<size_t>(data->size(), UINT32_MAX));
    size_t fedIn = st.avail_in;
    uint64_t produced = 0;
    for (;;) {
        const uint32_t inBefore = st.avail_in;
        // Every pass overwrites the same buffer, so the sink must use or copy the bytes before it
        // returns.
        st.next_out = buf_.data();
        st.avail_out = static_cast<uint32_t>(buf_.size());
        int rc = isal_inflate(&st);
        if (rc < 0) return fail("damaged deflate data");
        size_t n = buf_.size() - st.avail_out;
        produced += n;
        // Tested before the sink is called, so it never receives more bytes than the directory
        // promised.
        if (produced > e.size) return fail("unpacks to more than the directory's size");
        if (n > 0 && !sink(ctx, buf_.data(), n)) return fail("cannot write");
        if (st.block_state == ISAL_BLOCK_FINISH) break;
        if (st.avail_in == 0 && fedIn < data->size()) {
            size_t more = std::min<size_t>(data->size() - fedIn, UINT32_MAX);
            st.next_in = const_cast<uint8_t*>(data->data() + fedIn);
            st.avail_in = static_cast<uint32_t>(more);
            fedIn += more;
        } else if (n == 0 && st.avail_in == inBefore) {
            return fail("deflate data cut short");
        }
    }
    // The stream ended properly, but it may still be shorter than the directory says or hold other
    // bytes, so both size and checksum must match.
    if (produced != e.size) return fail("size differs from the directory");
    if (st.crc != e.crc) return fail("CRC mismatch");
    return CodecStatus::Ok();
}

}  // namespace platform
