// LZF decompression through the codec wrapper against the raw codec call on
// the same text, and the first digest of a fresh process against the plain
// digest function in another fresh process. main() prints the ratio lines.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <benchmark/benchmark.h>
#include <lzf.h>
#include <openssl/sha.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/codec/Hash.h"
#include "platform/codec/Lzf.h"

// posix_spawn takes the child's environment explicitly; passing this on lets a digest child run
// with the parent's variables.
extern char** environ;

namespace {

// JSON text like the content's: records of numbers and short names.
std::vector<uint8_t> Text(size_t n) {
    // Whole records are appended until the text holds at least n bytes, then it is cut to exactly
    // n, so it usually ends inside a record. That is enough here, since the text is compressed and
    // digested but not parsed. Nothing random goes in: record 1 has pos [-513,-147], rot -14 and
    // name card1 in every process, so both digest children hash equal bytes.
    std::string s = "[";
    for (int i = 0; s.size() < n; ++i)
        s += "{\"id\":" + std::to_string(i) + ",\"pos\":[" + std::to_string(i * 37 % 1100 - 550) + "," +
             std::to_string(i * 53 % 400 - 200) + "],\"rot\":" + std::to_string(i % 31 - 15) +
             ",\"name\":\"card" + std::to_string(i % 13) + "\"},";
    s.resize(n);
    return {s.begin(), s.end()};
}

// plain must stay declared before packed: members are initialised in declaration order, and packed
// is compressed from plain.
struct Packed {
    std::vector<uint8_t> plain, packed;
    explicit Packed(size_t n) : plain(Text(n)), packed(platform::LzfCompress(plain).value()) {}
};

Packed& Sample(int64_t n) {
    // A std::map keeps its nodes in place, so a reference handed out for one size stays valid when
    // another size is added later.
    static std::map<int64_t, Packed> samples;
    auto it = samples.find(n);
    if (it == samples.end()) it = samples.emplace(n, Packed(static_cast<size_t>(n))).first;
    return it->second;
}

// The baseline: the raw call into a buffer that is ready and exactly large enough.
void BM_LzfRaw(benchmark::State& state) {
    const Packed& s = Sample(state.range(0));
    std::vector<uint8_t> out(s.plain.size());
    for (auto _ : state) {
        unsigned n = lzf_decompress(s.packed.data(), static_cast<unsigned>(s.packed.size()), out.data(),
                                    static_cast<unsigned>(out.size()));
        benchmark::DoNotOptimize(n);
        // Makes the compiler treat the decompressed bytes as read, so the writes into out count as
        // needed work.
        benchmark::ClobberMemory();
    }
    // The rate counts plain bytes produced, not packed bytes consumed, so the three LZF benchmarks
    // can be compared at one size.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The result is made and released within each pass, a cost that BM_LzfRaw leaves out by reusing
// one buffer.
void BM_LzfKnownSize(benchmark::State& state) {
    const Packed& s = Sample(state.range(0));
    for (auto _ : state) {
        auto out = platform::LzfDecompressKnownSize(s.packed, s.plain.size());
        benchmark::DoNotOptimize(out->data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Gets the packed bytes alone, without the plain size that BM_LzfKnownSize is told.
void BM_LzfUnknownSize(benchmark::State& state) {
    const Packed& s = Sample(state.range(0));
    for (auto _ : state) {
        auto out = platform::LzfDecompress(s.packed);
        benchmark::DoNotOptimize(out->data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// 65536 and 1048576 bytes. The sizes become part of the benchmark names, as in BM_LzfRaw/65536,
// and main() looks the results up by those names, so change both together.
constexpr int64_t kSmall = 64 << 10, kLarge = 1 << 20;
BENCHMARK(BM_LzfRaw)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_LzfKnownSize)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_LzfUnknownSize)->Arg(kSmall)->Arg(kLarge);

// A catalog-sized text, digested once by a fresh process: start-up's one digest.
constexpr size_t kCatalogBytes = 6000;
std::string gSelf;

// Runs this same program again in digest mode and waits for it, so one call covers process start,
// building the text, the digest and the exit. Any failure aborts the benchmark, so a broken child
// can't pass as a fast one.
void RunChild(const char* mode) {
    char* argv[] = {gSelf.data(), const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    int status = 0;
    // The order of the tests matters: status is filled in once waitpid has returned the pid, and
    // WEXITSTATUS has a meaning only after WIFEXITED holds.
    if (posix_spawn(&pid, gSelf.c_str(), nullptr, nullptr, argv, environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
}

void BM_FirstSha256(benchmark::State& state) {
    for (auto _ : state) RunChild("--digest-child=project");
}
void BM_FirstPlainSha256(benchmark::State& state) {
    for (auto _ : state) RunChild("--digest-child=plain");
}
// The work happens in a child process, which the parent's CPU time does not show, so these two are
// measured by wall clock.
BENCHMARK(BM_FirstSha256)->UseRealTime();
BENCHMARK(BM_FirstPlainSha256)->UseRealTime();

int DigestChild(const std::string& mode) {
    auto text = Text(kCatalogBytes);
    // A SHA-256 digest is 32 bytes, hence 64 hex digits. The return value becomes the child's exit
    // status, where 0 tells RunChild that it worked.
    if (mode == "project") return platform::Sha256Hex(text).size() == 64 ? 0 : 1;
    unsigned char out[SHA256_DIGEST_LENGTH];
    SHA256_CTX ctx;
    SHA256_Init(&ctx);
    SHA256_Update(&ctx, text.data(), text.size());
    SHA256_Final(out, &ctx);
    return out[0] == 0xFF && out[1] == 0xFF ? 1 : 0;  // uses the digest; false in practice
}


}  // namespace

int main(int argc, char** argv) {
    constexpr std::string_view kChild = "--digest-child=";
    // Child mode is settled before the samples and the benchmark library are set up, or their cost
    // would swamp the one digest being measured. For --digest-child=plain the mode passed on is
    // "plain".
    if (argc == 2 && std::string_view(argv[1]).substr(0, kChild.size()) == kChild)
        return DigestChild(std::string(argv[1] + kChild.size()));
    gSelf = "/proc/self/exe";
    char path[4096];
    // readlink writes no terminating zero, so the length it returns sets the end of the string. If
    // it fails, gSelf keeps the /proc link itself.
    if (ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1); n > 0)
        gSelf.assign(path, static_cast<size_t>(n));

    for (int64_t size : {kSmall, kLarge}) Sample(size);  // made before timing
    qorobench::RatioReporter reporter;
    qorobench::RunInterleaved(argc, argv, reporter);
    reporter.Ratio("lzf_known_size_vs_raw_64KiB", "BM_LzfKnownSize/65536", "BM_LzfRaw/65536", "<=1.05");
    reporter.Ratio("lzf_known_size_vs_raw_1MiB", "BM_LzfKnownSize/1048576", "BM_LzfRaw/1048576", "<=1.05");
    reporter.Ratio("lzf_unknown_size_vs_raw_64KiB", "BM_LzfUnknownSize/65536", "BM_LzfRaw/65536", "one-pass");
    reporter.Ratio("lzf_unknown_size_vs_raw_1MiB", "BM_LzfUnknownSize/1048576", "BM_LzfRaw/1048576",
                   "one-pass");
    // These two are registered in ZipBench.cpp, which has no main() of its own.
    reporter.Ratio("zip_open_read_all_vs_raw_libzip", "BM_ZipWrapperReadAll/", "BM_ZipRawReadAll/", "<=1.05");
    reporter.Ratio("first_sha256_vs_plain_fresh_process", "BM_FirstSha256/", "BM_FirstPlainSha256/",
                   "<=1.05");
    benchmark::Shutdown();
    return 0;
}
