#pragma once
// What the side-by-side benchmarks share: medians over interleaved
// repetitions, and the "RATIO <name> <project/baseline time> <goal>" lines
// scripts/bench.sh collects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace qorobench {

// Keeps the median time per iteration of every benchmark ("function/args")
// over its repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times_[run.run_name.function_name + "/" + run.run_name.args].push_back(run.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    double Median(const std::string& name) {
        auto& t = times_[name];
        if (t.empty()) return 0;
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
    void Ratio(const char* name, const std::string& project, const std::string& baseline, const char* goal) {
        double a = Median(project), b = Median(baseline);
        if (a > 0 && b > 0) std::printf("RATIO %s %.3f %s\n", name, a / b, goal);
    }

  private:
    std::map<std::string, std::vector<double>> times_;
};

// Runs the registered benchmarks into `reporter`: five repetitions in random
// interleaved order unless the command line sets the repetitions, so a busy moment
// of the machine hits both sides of a ratio.
inline void RunInterleaved(int argc, char** argv, RatioReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=5", mix = "--benchmark_enable_random_interleaving=true";
    bool chosen = false;  // other options (a filter, colours) keep the repetitions
    for (int i = 1; i < argc; ++i) chosen |= std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!chosen) args.insert(args.end(), {reps.data(), mix.data()});
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
}

}  // namespace qorobench
