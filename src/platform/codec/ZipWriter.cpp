#include "platform/codec/ZipWriter.h"

#include <zip.h>

namespace platform {

namespace {

using Bytes = CodecResult<std::vector<uint8_t>>;

// 2000-01-01 00:00:00 UTC: archives of the same entries come out byte for byte equal.
constexpr time_t kEntryTime = 946684800;

std::string ErrorText(zip_error_t* e) { return zip_error_strerror(e); }

}  // namespace

void ZipWriter::Add(std::string_view name, std::span<const uint8_t> data) {
    entries_.push_back({std::string(name), {data.begin(), data.end()}, false});
}

void ZipWriter::Add(std::string_view name, std::string_view text) {
    Add(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void ZipWriter::AddDirectory(std::string_view name) {
    std::string dir(name);
    if (dir.empty() || dir.back() != '/') dir += '/';
    entries_.push_back({std::move(dir), {}, true});
}

Bytes ZipWriter::Finish() const {
    zip_error_t err;
    zip_error_init(&err);
    struct Cleanup {
        zip_error_t* err;
        zip_source_t* archive = nullptr;
        zip_t* za = nullptr;
        ~Cleanup() {
            if (za) zip_discard(za);
            if (archive) zip_source_free(archive);
            zip_error_fini(err);
        }
    } cleanup{&err};

    cleanup.archive = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!cleanup.archive) return Bytes::Fail("zip: " + ErrorText(&err));
    zip_source_keep(cleanup.archive);  // outlives zip_close, which writes into it
    cleanup.za = zip_open_from_source(cleanup.archive, ZIP_TRUNCATE, &err);
    if (!cleanup.za) {
        zip_source_free(cleanup.archive);  // the reference zip_open_from_source did not take
        return Bytes::Fail("zip: " + ErrorText(&err));
    }
    zip_t* za = cleanup.za;
    auto fail = [&](const std::string& what) { return Bytes::Fail("zip: " + what + ": " + ErrorText(zip_get_error(za))); };

    for (const Entry& e : entries_) {
        if (e.name.empty() || e.name == "/") return Bytes::Fail("zip: an entry has no name");
        zip_int64_t index = -1;
        if (e.directory) {
            index = zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The data stays in entries_ until zip_close has read it.
            zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
            if (!src) return fail(e.name);
            index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
            if (index < 0) zip_source_free(src);
        }
        if (index < 0) return fail(e.name);
        if (zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), kEntryTime, 0) != 0) return fail(e.name);
    }
    if (zip_close(za) != 0) return fail("closing");
    cleanup.za = nullptr;

    zip_stat_t st;
    if (zip_source_stat(cleanup.archive, &st) != 0 || zip_source_open(cleanup.archive) != 0)
        return Bytes::Fail("zip: cannot read the finished archive");
    std::vector<uint8_t> out(st.size);
    zip_int64_t n = zip_source_read(cleanup.archive, out.data(), out.size());
    zip_source_close(cleanup.archive);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) return Bytes::Fail("zip: cannot read the finished archive");
    return out;
}

}  // namespace platform
