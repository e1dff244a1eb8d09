// The framework file cipher against memcpy of the same buffer: the cipher is
// one read and one write of every byte, as a copy is, so it should keep up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "framework/FileUtility.h"

namespace {

// Times the in-place cipher and a memcpy over equal buffers of 1 MiB and 64 MiB, then prints
// cipher time over copy time. The buffers come from here and are filled before the timed loops,
// with a pattern that repeats every 256 bytes: 7, 138, 13 and so on.
std::vector<uint8_t> Buffer(size_t n) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 131 + 7);
    return b;
}

void BM_EncryptBytes(benchmark::State& state) {
    auto buffer = Buffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // Works in place, so each iteration takes the previous one's output as its input.
        FileUtility::EncryptBytes(buffer);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Memcpy(benchmark::State& state) {
    auto from = Buffer(static_cast<size_t>(state.range(0)));
    std::vector<uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// 1,048,576 and 67,108,864 bytes; main spells these numbers out in the benchmark names, so change
// both together.
constexpr int64_t kSizes[] = {1 << 20, 64 << 20};
BENCHMARK(BM_EncryptBytes)->Arg(kSizes[0])->Arg(kSizes[1]);
BENCHMARK(BM_Memcpy)->Arg(kSizes[0])->Arg(kSizes[1]);


}  // namespace

int main(int argc, char** argv) {
    qorobench::RatioReporter reporter;
    qorobench::RunInterleaved(argc, argv, reporter);
    reporter.Ratio("cipher_vs_memcpy_1MiB", "BM_EncryptBytes/1048576", "BM_Memcpy/1048576", "<=1.0");
    reporter.Ratio("cipher_vs_memcpy_64MiB", "BM_EncryptBytes/67108864", "BM_Memcpy/67108864", "<=1.0");
    // LogBench.cpp registers these two; when they have not run, no line is printed.
    reporter.Ratio("log_hub_vs_fprintf_4x20k_lines", "BM_LogHub/", "BM_LogFprintf/", "<=1.0");
    benchmark::Shutdown();
    return 0;
}
