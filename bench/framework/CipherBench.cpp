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

#include "framework/FileUtility.h"

namespace {

std::vector<uint8_t> Buffer(size_t n) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 131 + 7);
    return b;
}

void BM_EncryptBytes(benchmark::State& state) {
    auto buffer = Buffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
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

constexpr int64_t kSizes[] = {1 << 20, 64 << 20};
BENCHMARK(BM_EncryptBytes)->Arg(kSizes[0])->Arg(kSizes[1]);
BENCHMARK(BM_Memcpy)->Arg(kSizes[0])->Arg(kSizes[1]);

// Keeps the median time per iteration of every benchmark over its repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times_[run.run_name.function_name + "/" + run.run_name.args].push_back(
                    run.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    double Median(const std::string& name) {
        auto& t = times_[name];
        if (t.empty()) return 0;
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
    // "RATIO <name> <project/baseline time> <goal>", the line scripts/bench.sh collects.
    void Ratio(const char* name, const std::string& project, const std::string& baseline, const char* goal) {
        double a = Median(project), b = Median(baseline);
        if (a > 0 && b > 0) std::printf("RATIO %s %.3f %s\n", name, a / b, goal);
    }

  private:
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Interleaved repetitions unless the command line says otherwise: the ratio
    // is taken from medians, so a busy moment of the machine hits both sides.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=5", mix = "--benchmark_enable_random_interleaving=true";
    if (argc == 1) args.insert(args.end(), {reps.data(), mix.data()});
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    reporter.Ratio("cipher_vs_memcpy_1MiB", "BM_EncryptBytes/1048576", "BM_Memcpy/1048576", "<=1.0");
    reporter.Ratio("cipher_vs_memcpy_64MiB", "BM_EncryptBytes/67108864", "BM_Memcpy/67108864", "<=1.0");
    reporter.Ratio("log_hub_vs_fprintf_4x20k_lines", "BM_LogHub/", "BM_LogFprintf/", "<=1.0");
    benchmark::Shutdown();
    return 0;
}
