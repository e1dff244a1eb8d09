// Opening an archive held in memory and reading every entry, through the
// project's wrapper and straight through libzip on the same bytes.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/codec/Zip.h"
#include "platform/codec/ZipWriter.h"

namespace {

// Entries of the sizes a bundle holds: text-like (it deflates), a few KiB each.
const std::vector<uint8_t>& Archive() {
    // Built on the first call and then shared, so the wrapper and raw libzip read identical bytes.
    static const std::vector<uint8_t> bytes = [] {
        platform::ZipWriter w;
        uint32_t seed = 7;
        for (int i = 0; i < 300; ++i) {
            // Sizes run from 1024 up to just under 9216 bytes and wrap: entry 221 has 9201 bytes,
            // entry 222 has 1046.
            std::vector<uint8_t> data(1024 + (i * 37) % 8192);
            for (auto& b : data) {
                // A fixed seed and wrapping 32-bit arithmetic give the same data on every run. The
                // letter comes from the upper bits because the low bits of such a generator repeat
                // after a short period. Sixteen letters carry four bits per byte, which leaves
                // deflate something to gain.
                seed = seed * 1103515245 + 12345;
                b = static_cast<uint8_t>('a' + (seed >> 16) % 16);
            }
            w.Add("assets/dir" + std::to_string(i % 10) + "/file" + std::to_string(i) + ".txt", data);
        }
        auto out = w.Finish();
        if (!out) std::abort();
        return std::move(*out);
    }();
    return bytes;
}

void BM_ZipWrapperReadAll(benchmark::State& state) {
    // Fetched ahead of the loop so that building the archive is not timed.
    const auto& bytes = Archive();
    for (auto _ : state) {
        auto zip = platform::ZipArchive::OpenView(bytes);
        size_t total = 0;
        for (size_t i = 0, n = zip->EntryCount(); i < n; ++i) total += zip->Read(i)->size();
        benchmark::DoNotOptimize(total);
    }
}

void BM_ZipRawReadAll(benchmark::State& state) {
    const auto& bytes = Archive();
    for (auto _ : state) {
        zip_error_t err;
        zip_error_init(&err);
        // The 0 tells libzip not to free the buffer, which belongs to Archive().
        zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
        // Once the open succeeds the archive owns src, so the zip_discard below releases both and
        // src needs no call of its own.
        zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
        size_t total = 0;
        for (zip_int64_t i = 0, n = zip_get_num_entries(za, 0); i < n; ++i) {
            zip_stat_t st;
            zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
            // A new buffer for each entry, at its uncompressed size, rather than one buffer
            // reused.
            std::vector<uint8_t> out(st.size);
            zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
            zip_fread(f, out.data(), out.size());
            zip_fclose(f);
            total += out.size();
        }
        zip_discard(za);
        zip_error_fini(&err);
        benchmark::DoNotOptimize(total);
    }
}

// CodecBench.cpp prints the ratio of these two by name, so a rename has to be made there too.
BENCHMARK(BM_ZipWrapperReadAll);
BENCHMARK(BM_ZipRawReadAll);

}  // namespace
