// Unpacking a package of 4,000 files (208 MB) to tmpfs: the project's unpacker
// (one reader, four writers) against Info-ZIP unzip on the same archive.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "RatioReporter.h"
#include "assets/ResUnzip.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 4000;
constexpr size_t kMeanBytes = 52 * 1000;

fs::path Root() {
    return fs::path("/dev/shm") / ("qoro_unzip_bench_" + std::to_string(::getpid()));
}
fs::path Package() {
    return Root() / "package.zip";
}

// Files of mixed sizes in a few dozen folders; their bytes deflate to about half.
void MakePackage() {
    static bool made = false;
    if (made) return;
    made = true;
    fs::create_directories(Root());
    static std::vector<uint8_t> pool(kFiles * kMeanBytes + (1 << 20));
    uint32_t seed = 1;
    for (auto& b : pool) {
        seed = seed * 1103515245 + 12345;
        b = static_cast<uint8_t>('A' + (seed >> 16) % 16);
    }
    int code = 0;
    zip_t* za = zip_open(Package().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) std::abort();
    size_t offset = 0;
    for (int i = 0; i < kFiles; ++i) {
        // 2 KB to 102 KB, 52 KB on average.
        size_t size = 2000 + (static_cast<size_t>(i) * 7919) % 100000;
        if (offset + size > pool.size()) offset = 0;
        zip_source_t* src = zip_source_buffer(za, pool.data() + offset, size, 0);
        std::string name = "assets/dir" + std::to_string(i % 40) + "/sub" + std::to_string(i % 7) + "/file" +
                           std::to_string(i) + ".bin";
        zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) std::abort();
        zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 1);
        offset += size;
    }
    if (zip_close(za) != 0) std::abort();
}

void RunOurs(const fs::path& out) {
    ResUnzip& unzip = ResUnzip::Instance();
    unzip.Unzip(Package().string(), out.string(), nullptr);
    // The game polls once a frame; this leaves the writers their cores.
    while (!unzip.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    bool ok = unzip.IsSuccess();
    unzip.ResetForTests();
    if (!ok) std::abort();
}

void RunUnzip(const fs::path& out) {
    std::string cmd = "unzip -qq -o '" + Package().string() + "' -d '" + out.string() + "'";
    if (std::system(cmd.c_str()) != 0) std::abort();
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Both sides must leave the same files with the same bytes.
void CheckSameOutput() {
    static bool checked = false;
    if (checked) return;
    checked = true;
    fs::path a = Root() / "check_ours", b = Root() / "check_unzip";
    RunOurs(a);
    RunUnzip(b);
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(b)) {
        if (!e.is_regular_file()) continue;
        ++files;
        if (ReadAll(e.path()) != ReadAll(a / fs::relative(e.path(), b))) {
            std::fprintf(stderr, "different bytes in %s\n", e.path().c_str());
            std::abort();
        }
    }
    size_t ours = 0;
    for (const auto& e : fs::recursive_directory_iterator(a)) ours += e.is_regular_file();
    if (files != kFiles || ours != files) std::abort();
    fs::remove_all(a);
    fs::remove_all(b);
}

template <void (*Run)(const fs::path&)>
void BM_Unpack(benchmark::State& state) {
    MakePackage();
    CheckSameOutput();
    fs::path out = Root() / "out";
    for (auto _ : state) {
        Run(out);
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Unpack<RunOurs>)
    ->Name("BM_ResUnzip")
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpack<RunUnzip>)
    ->Name("BM_InfoZipUnzip")
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    qorobench::RatioReporter reporter;
    qorobench::RunInterleaved(argc, argv, reporter);
    // Below 0.25: at least four times unzip's speed.
    reporter.Ratio("res_unzip_vs_infozip_unzip_208MB_tmpfs", "BM_ResUnzip/", "BM_InfoZipUnzip/", "<=0.25");
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Root(), ec);
    return 0;
}
