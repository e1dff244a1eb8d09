#include "platform/codec/Zip.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "platform/codec/ReplaceFile.h"
#include "platform/engine/SafePath.h"

namespace platform {

namespace fs = std::filesystem;
using Bytes = CodecResult<std::vector<uint8_t>>;

namespace {

std::string ZipErrorText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

std::string ZipErrorText(zip_error_t* e) { return zip_error_strerror(e); }

struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileCloser>;

}  // namespace

struct ZipArchive::Handle {
    zip_t* za = nullptr;
    std::vector<uint8_t> bytes;  // the archive itself when opened from memory
    ~Handle() {
        if (za) zip_discard(za);
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Handle> h) : h_(std::move(h)) {
    zip_int64_t n = zip_get_num_entries(h_->za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(h_->za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        std::string name = st.name;
        bool dir = !name.empty() && name.back() == '/';
        entries_.push_back({std::move(name), (st.valid & ZIP_STAT_SIZE) ? st.size : 0, dir});
    }
}

ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

CodecResult<ZipArchive> ZipArchive::OpenFile(const std::string& path) {
    int code = 0;
    auto h = std::make_unique<Handle>();
    h->za = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!h->za) return CodecResult<ZipArchive>::Fail("zip: " + path + ": " + ZipErrorText(code));
    return ZipArchive(std::move(h));
}

CodecResult<ZipArchive> ZipArchive::OpenMemory(std::vector<uint8_t> bytes) {
    auto h = std::make_unique<Handle>();
    h->bytes = std::move(bytes);
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(h->bytes.data(), h->bytes.size(), 0, &err);
    if (src) {
        h->za = zip_open_from_source(src, ZIP_RDONLY, &err);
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
    if (index >= entries_.size()) return Bytes::Fail("zip: no entry " + std::to_string(index));
    std::vector<uint8_t> out;
    // The stored size is a hint only; the data decides.
    out.reserve(std::min<uint64_t>(entries_[index].size, uint64_t{64} << 20));
    CodecStatus s =
        ReadEntry(h_->za, index, entries_[index].name, 64 * 1024, [&](const uint8_t* p, size_t n) {
            out.insert(out.end(), p, p + n);
            return true;
        });
    if (!s) return Bytes::Fail(s.error());
    return out;
}

Bytes ZipArchive::Read(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return Read(i);
    return Bytes::Fail("zip: no entry " + std::string(name));
}

bool ZipArchive::IsSafeEntryName(std::string_view name) {
    return !name.empty() && IsConfinedRelativePath(name);
}

CodecStatus ZipArchive::ExtractTo(const std::string& folder) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const ZipEntry& e = entries_[i];
        if (e.isDirectory) continue;
        if (!IsSafeEntryName(e.name))
            return CodecStatus::Fail("zip: entry name leaves the target folder: " + e.name);
        fs::path target = fs::path(folder) / e.name;
        std::error_code ec;
        if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
        if (ec) return CodecStatus::Fail("zip: cannot make folder for " + e.name + ": " + ec.message());
        CodecStatus copied = CodecStatus::Ok();
        CodecStatus written = WriteFileReplacing(target.string(), [&](std::ostream& out) {
            copied = ReadEntry(h_->za, i, e.name, 4096, [&](const uint8_t* p, size_t n) {
                out.write(reinterpret_cast<const char*>(p), static_cast<std::streamsize>(n));
                return static_cast<bool>(out);
            });
            return copied.ok();
        });
        if (!copied) return copied;
        if (!written) return written;
    }
    return CodecStatus::Ok();
}

Bytes ZipSingleEntry(std::string_view entryName, std::span<const uint8_t> data) {
    zip_error_t err;
    zip_error_init(&err);
    struct Cleanup {
        zip_error_t* err;
        zip_source_t* archive = nullptr;
        ~Cleanup() {
            if (archive) zip_source_free(archive);
            zip_error_fini(err);
        }
    } cleanup{&err};

    zip_source_t* archive = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!archive) return Bytes::Fail("zip: " + ZipErrorText(&err));
    cleanup.archive = archive;
    zip_source_keep(archive);  // outlives zip_close, which reads the result back
    zip_t* za = zip_open_from_source(archive, ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(archive);  // the reference handed to zip_open_from_source
        return Bytes::Fail("zip: " + ZipErrorText(&err));
    }
    zip_source_t* entry = zip_source_buffer(za, data.data(), data.size(), 0);
    std::string name(entryName);
    if (!entry || zip_file_add(za, name.c_str(), entry, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        if (entry) zip_source_free(entry);
        std::string text = ZipErrorText(zip_get_error(za));
        zip_discard(za);
        return Bytes::Fail("zip: " + text);
    }
    if (zip_close(za) != 0) {
        std::string text = ZipErrorText(zip_get_error(za));
        zip_discard(za);
        return Bytes::Fail("zip: " + text);
    }

    zip_stat_t st;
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
