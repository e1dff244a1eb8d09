/*
 * Reads, unpacks and builds zip archives through libzip. The open functions end in a ZipArchive
 * whose heap-held Handle owns the libzip archive and, for OpenMemory, the bytes beneath it. Read
 * returns one entry as a vector, while ExtractTo first plans and checks the names, then streams
 * the entries through ReadEntry into a staging folder and renames them into place. The entry list
 * is filled on first use and cached in the object, even by const methods. ZipSingleEntry stands
 * apart and writes a new archive into a libzip memory source. Most of the care goes into who frees
 * a source, since libzip takes ownership only when a call succeeds.
 */
#include "platform/codec/Zip.h"

#include <zip.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "platform/engine/SafePath.h"

namespace platform {

namespace fs = std::filesystem;
using Bytes = CodecResult<std::vector<uint8_t>>;

namespace {

// For the bare code zip_open gives back. The text is copied into a string before zip_error_fini,
// which may free the memory it points to.
std::string ZipErrorText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

std::string ZipErrorText(zip_error_t* e) {
    return zip_error_strerror(e);
}

// Lets a unique_ptr close the entry on every return path, so an entry opened inside a method is
// closed before the archive can go away.
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileCloser>;

}  // namespace

// Lives on the heap so that moving a ZipArchive leaves the archive pointer and the byte buffer
// where libzip knows them.
struct ZipArchive::Handle {
    zip_t* za = nullptr;
    std::vector<uint8_t> bytes;  // the archive itself when opened from memory
    uint64_t size = 0;           // bytes of the archive
    ~Handle() {
        // Discarding closes the archive without writing anything. The destructor body runs before
        // the members are destroyed, so `bytes` still exists while libzip lets go of it.
        if (za) zip_discard(za);
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Handle> h) : h_(std::move(h)) {}

// Fills the cache once and returns a reference into this object, so the reference must not be used
// after the archive is destroyed. The mutable cache is written without a lock.
const std::vector<ZipEntry>& ZipArchive::Entries() const {
    if (listed_) return entries_;
    zip_int64_t n = zip_get_num_entries(h_->za, 0);
    entries_.reserve(static_cast<size_t>(std::max<zip_int64_t>(n, 0)));
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(h_->za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        std::string name = st.name;
        bool dir = !name.empty() && name.back() == '/';
        // An entry without a known size is listed with size 0; ExtractTo still counts its real
        // bytes while unpacking.
        entries_.push_back({std::move(name), (st.valid & ZIP_STAT_SIZE) ? st.size : 0, dir});
    }
    listed_ = true;
    return entries_;
}

size_t ZipArchive::EntryCount() const {
    zip_int64_t n = zip_get_num_entries(h_->za, 0);
    // A negative count from libzip becomes 0, so Read by index then refuses every index instead of
    // seeing a huge unsigned number.
    return n > 0 ? static_cast<size_t>(n) : 0;
}

// Defaulted here and not in the header because unique_ptr needs the complete Handle type to
// destroy it.
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

CodecResult<ZipArchive> ZipArchive::OpenFile(const std::string& path) {
    int code = 0;
    auto h = std::make_unique<Handle>();
    h->za = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!h->za) return CodecResult<ZipArchive>::Fail("zip: " + path + ": " + ZipErrorText(code));
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // An unknown file size counts as 0. The ratio then allows nothing by itself and ExtractTo
    // falls back on limits.ratioFloorBytes, still capped by maxTotalBytes.
    h->size = ec ? 0 : static_cast<uint64_t>(size);
    return ZipArchive(std::move(h));
}

CodecResult<ZipArchive> ZipArchive::OpenMemory(std::vector<uint8_t> bytes) {
    auto h = std::make_unique<Handle>();
    h->bytes = std::move(bytes);
    // Pointer and size are taken before the call because `h` is moved in the same argument list,
    // whose evaluation order is not fixed. The vector already sits in the Handle, so the pointer
    // stays valid.
    const uint8_t* data = h->bytes.data();
    size_t size = h->bytes.size();
    return OpenBuffer(std::move(h), data, size);
}

CodecResult<ZipArchive> ZipArchive::OpenView(std::span<const uint8_t> bytes) {
    return OpenBuffer(std::make_unique<Handle>(), bytes.data(), bytes.size());
}

// Shared end of OpenMemory and OpenView. The bytes must outlive the Handle: OpenMemory stores them
// in it, OpenView leaves that to its caller.
CodecResult<ZipArchive> ZipArchive::OpenBuffer(std::unique_ptr<Handle> h, const uint8_t* data, size_t size) {
    h->size = size;
    zip_error_t err;
    zip_error_init(&err);
    // The 0 tells libzip not to free the data when the source goes.
    zip_source_t* src = zip_source_buffer_create(data, size, 0, &err);
    if (src) {
        h->za = zip_open_from_source(src, ZIP_RDONLY, &err);
        // The archive owns the source only after a successful open; on failure it is still ours to
        // free. After success, freeing it here would release it twice.
        if (!h->za) zip_source_free(src);
    }
    if (!h->za) {
        std::string text = ZipErrorText(&err);
        zip_error_fini(&err);
        return CodecResult<ZipArchive>::Fail("zip: " + text);
    }
    zip_error_fini(&err);
    return ZipArchive(std::move(h));
}

namespace {

// Streams one entry to `sink` in chunks of `chunk` bytes.
template <class Sink>
CodecStatus ReadEntry(zip_t* za, size_t index, const std::string& name, size_t chunk, Sink&& sink) {
    ZipFilePtr f(zip_fopen_index(za, index, 0));
    if (!f) return CodecStatus::Fail("zip: cannot open " + name + ": " + ZipErrorText(zip_get_error(za)));
    std::vector<uint8_t> buf(chunk);
    for (;;) {
        // libzip returns at most the buffer's size, 0 at the end of the data and a negative number
        // on error. An empty entry therefore succeeds without a call to `sink`.
        zip_int64_t n = zip_fread(f.get(), buf.data(), buf.size());
        if (n < 0)
            return CodecStatus::Fail("zip: cannot read " + name + ": " +
                                     ZipErrorText(zip_file_get_error(f.get())));
        if (n == 0) return CodecStatus::Ok();
        if (!sink(buf.data(), static_cast<size_t>(n))) return CodecStatus::Fail("zip: cannot write " + name);
    }
}

}  // namespace

Bytes ZipArchive::Read(size_t index) const {
    if (index >= EntryCount()) return Bytes::Fail("zip: no entry " + std::to_string(index));
    // Looked up only when an error is reported. An entry whose name cannot be read is shown by
    // number, such as "#3".
    auto name = [&] {
        const char* n = zip_get_name(h_->za, index, 0);
        return std::string(n ? n : "#" + std::to_string(index));
    };
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(h_->za, index, 0, &st) != 0)
        return Bytes::Fail("zip: cannot read " + name() + ": " + ZipErrorText(zip_get_error(h_->za)));
    ZipFilePtr f(zip_fopen_index(h_->za, index, 0));
    if (!f) return Bytes::Fail("zip: cannot open " + name() + ": " + ZipErrorText(zip_get_error(h_->za)));
    auto readFailed = [&] {
        return Bytes::Fail("zip: cannot read " + name() + ": " + ZipErrorText(zip_file_get_error(f.get())));
    };
    // Straight into the answer, at the size the directory gives. That size is
    // a hint only: the data decides, and reading on to its end has the library
    // check the checksum.
    std::vector<uint8_t> out((st.valid & ZIP_STAT_SIZE)
                                 ? static_cast<size_t>(std::min<uint64_t>(st.size, uint64_t{64} << 20))
                                 : 0);
    size_t got = 0;
    while (got < out.size()) {
        zip_int64_t n = zip_fread(f.get(), out.data() + got, out.size() - got);
        if (n < 0) return readFailed();
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    // Stopping short means zip_fread has already returned 0, so the end was reached and only the
    // unused tail has to be cut off.
    if (got < out.size()) {
        out.resize(got);
        return out;
    }
    // A full buffer does not prove the end. This loop reads until 0, which also covers an unknown
    // size, where `out` starts empty, and data beyond the 64 MiB cap. When the hint was exact, the
    // first read here returns 0 and nothing is added.
    uint8_t more[16 * 1024];
    for (;;) {
        zip_int64_t n = zip_fread(f.get(), more, sizeof more);
        if (n < 0) return readFailed();
        if (n == 0) return out;
        out.insert(out.end(), more, more + n);
    }
}

// Searches linearly and takes the first exact match. The name is not normalised, so asking for
// "d/f.bin" does not find an entry listed as "d//f.bin".
Bytes ZipArchive::Read(std::string_view name) const {
    const std::vector<ZipEntry>& entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return Read(i);
    return Bytes::Fail("zip: no entry " + std::string(name));
}

bool ZipArchive::IsSafeEntryName(std::string_view name) {
    return !name.empty() && IsConfinedRelativePath(name);
}

// Checks the raw name first, then rebuilds it part by part. For "a\.\b//c" the parts are "a", ".",
// "b", "" and "c", which gives "a/b/c". A name such as "." passes through with no part left and
// gives an empty string, which ExtractTo refuses.
std::string ZipArchive::NormalizeEntryName(std::string_view name) {
    if (!IsSafeEntryName(name)) return {};
    std::string out;
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        // At the last part `end` is the name's size, so this steps past it and ends the loop.
        start = end + 1;
    }
    return out;
}

uint64_t ZipArchive::ArchiveSize() const {
    return h_->size;
}

namespace {

// Shared by all archives in the process, so extractions running at once in different threads get
// different staging folders.
std::atomic<unsigned> g_stagingSerial{0};

// Removes the staging folder unless the extraction got to the end.
struct Staging {
    fs::path path;
    // Runs at every return of ExtractTo, success included, when the files have been moved out and
    // only emptied folders remain. Errors are dropped because a destructor has nobody to report
    // them to.
    ~Staging() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

}  // namespace

CodecStatus ZipArchive::ExtractTo(const std::string& folder, const ZipLimits& limits) const {
    // Counted before the directory is listed: a huge count is refused cheaply.
    if (EntryCount() > limits.maxEntries)
        return CodecStatus::Fail("zip: " + std::to_string(EntryCount()) + " entries, more than " +
                                 std::to_string(limits.maxEntries));
    const std::vector<ZipEntry>& entries = Entries();
    // Whole-archive caps: what a small download may grow into on disk.
    uint64_t byRatio =
        h_->size > std::numeric_limits<uint64_t>::max() / std::max<uint64_t>(limits.maxRatio, 1)
            ? std::numeric_limits<uint64_t>::max()
            : h_->size * limits.maxRatio;
    // With the default limits, an archive of 1,000 bytes earns 200,000 by ratio but is raised to
    // the 1 MiB floor. One of 100,000 bytes may unpack to 20,000,000, and one of 20 MiB stops at
    // the 2 GiB total.
    const uint64_t allowed = std::min(limits.maxTotalBytes, std::max(limits.ratioFloorBytes, byRatio));
    auto tooLarge = [&](uint64_t total) {
        return CodecStatus::Fail("zip: unpacks to more than " + std::to_string(allowed) + " bytes (" +
                                 std::to_string(total) + " so far) from an archive of " +
                                 std::to_string(h_->size));
    };

    struct Planned {
        size_t index;
        std::string name;
    };
    // All names and declared sizes are checked before the disk is touched, so a refusal in this
    // loop does not even create `folder`.
    std::vector<Planned> plan;
    std::set<std::string> names;
    uint64_t declared = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = entries[i];
        if (e.isDirectory) continue;
        std::string name = NormalizeEntryName(e.name);
        if (name.empty()) return CodecStatus::Fail("zip: entry name leaves the target folder: " + e.name);
        // Two spellings of one file would leave whichever came last, or a mix.
        if (!names.insert(name).second)
            return CodecStatus::Fail("zip: two entries name the file " + name + " (" + e.name + ")");
        declared += e.size;
        if (declared > allowed) return tooLarge(declared);
        plan.push_back({i, std::move(name)});
    }

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return CodecStatus::Fail("zip: cannot make " + folder + ": " + ec.message());
    Staging staging;
    // Placed inside `folder` so that the final renames normally stay on one file system, where
    // they need no copying.
    staging.path = fs::path(folder) / (".unzip-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(g_stagingSerial.fetch_add(1)));
    // A killed process that had the same id may have left a folder of this name, and its files
    // must not mix with ours.
    fs::remove_all(staging.path, ec);
    fs::create_directories(staging.path, ec);
    if (ec) return CodecStatus::Fail("zip: cannot make " + staging.path.string() + ": " + ec.message());

    // Runs across all entries, not per file, because the cap holds for the whole archive.
    uint64_t written = 0;
    for (const Planned& p : plan) {
        fs::path target = staging.path / p.name;
        fs::create_directories(target.parent_path(), ec);
        if (ec) return CodecStatus::Fail("zip: cannot make folder for " + p.name + ": " + ec.message());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) return CodecStatus::Fail("zip: cannot write " + p.name);
        // The callback returns false both at the cap and on a failed write; this flag tells them
        // apart so that the right error is reported.
        bool over = false;
        CodecStatus copied =
            ReadEntry(h_->za, p.index, entries[p.index].name, 4096, [&](const uint8_t* d, size_t n) {
                // Counted before the write, so the chunk that crosses the cap never reaches the
                // disk.
                written += n;
                if (written > allowed) {
                    over = true;
                    return false;
                }
                out.write(reinterpret_cast<const char*>(d), static_cast<std::streamsize>(n));
                return static_cast<bool>(out);
            });
        if (over) return tooLarge(written);
        if (!copied) return copied;
        // Closing flushes the stream's last buffered bytes, so a full disk may show only here. It
        // must be checked before the file is moved over an old one.
        out.close();
        if (!out) return CodecStatus::Fail("zip: cannot write " + p.name);
    }

    // Every file is complete: move them over the old ones.
    for (const Planned& p : plan) {
        fs::path target = fs::path(folder) / p.name;
        fs::create_directories(target.parent_path(), ec);
        if (ec) return CodecStatus::Fail("zip: cannot make folder for " + p.name + ": " + ec.message());
        fs::rename(staging.path / p.name, target, ec);
        if (ec) return CodecStatus::Fail("zip: cannot move " + p.name + " into place: " + ec.message());
    }
    return CodecStatus::Ok();
}

Bytes ZipSingleEntry(std::string_view entryName, std::span<const uint8_t> data) {
    zip_error_t err;
    zip_error_init(&err);
    // Frees our reference to the archive source and the error on every return. It is declared
    // after `err`, so it is destroyed while `err` still exists.
    struct Cleanup {
        zip_error_t* err;
        zip_source_t* archive = nullptr;
        ~Cleanup() {
            if (archive) zip_source_free(archive);
            zip_error_fini(err);
        }
    } cleanup{&err};

    // An empty buffer source that libzip writes the new archive into.
    zip_source_t* archive = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!archive) return Bytes::Fail("zip: " + ZipErrorText(&err));
    cleanup.archive = archive;
    zip_source_keep(archive);  // outlives zip_close, which reads the result back
    zip_t* za = zip_open_from_source(archive, ZIP_TRUNCATE, &err);
    if (!za) {
        // Two references exist at this point: this frees the one the failed open did not take, and
        // Cleanup frees the kept one.
        zip_source_free(archive);  // the reference handed to zip_open_from_source
        return Bytes::Fail("zip: " + ZipErrorText(&err));
    }
    // The entry refers to the caller's bytes without owning them. They are read in zip_close, so
    // `data` must stay valid until then.
    zip_source_t* entry = zip_source_buffer(za, data.data(), data.size(), 0);
    std::string name(entryName);
    if (!entry || zip_file_add(za, name.c_str(), entry, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        // Adding the entry passes its source to the archive only on success, so after a failure it
        // is freed here.
        if (entry) zip_source_free(entry);
        std::string text = ZipErrorText(zip_get_error(za));
        zip_discard(za);
        return Bytes::Fail("zip: " + text);
    }
    if (zip_close(za) != 0) {
        // A failed close leaves the archive open. The text is copied first because the error
        // belongs to `za`, which zip_discard destroys.
        std::string text = ZipErrorText(zip_get_error(za));
        zip_discard(za);
        return Bytes::Fail("zip: " + text);
    }

    zip_stat_t st;
    // Our kept reference makes the source usable after zip_close. Its size is now that of the
    // finished archive, and a shorter read below counts as a failure.
    if (zip_source_stat(archive, &st) != 0 || zip_source_open(archive) != 0)
        return Bytes::Fail("zip: cannot read the finished archive");
    std::vector<uint8_t> out(st.size);
    zip_int64_t n = zip_source_read(archive, out.data(), out.size());
    zip_source_close(archive);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
        return Bytes::Fail("zip: cannot read the finished archive");
    return out;
}

}  // namespace platform
