// The log hub against fprintf of the same lines to one file from the same
// four threads: the hub queues every line to its own thread, which writes it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "framework/LogExecutor.h"

namespace {

namespace fs = std::filesystem;

// Times 80,000 lines per iteration, written by four threads through the hub or straight to one
// FILE. The lines are built before the timed loop, OnThreads hands each thread its own share, and
// both timed parts end only when the log is closed.
constexpr int kThreads = 4;
constexpr int kLinesPerThread = 20000;

// Lines of the length the game logs, different per thread.
std::vector<std::vector<std::string>> Lines() {
    std::vector<std::vector<std::string>> out(kThreads);
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kLinesPerThread; ++i)
            out[t].push_back("thread " + std::to_string(t) + " line " + std::to_string(i) +
                             ": loaded bundle ui/panel_" + std::to_string(i % 97) + " in 3 ms");
    return out;
}

fs::path BenchDir() {
    return fs::temp_directory_path() / ("qoro_log_bench_" + std::to_string(::getpid()));
}

// Calls write from four threads at once, so it must allow that. Joining before the return keeps
// the captured references valid; t is copied because the loop goes on changing it.
template <class Fn>
void OnThreads(const std::vector<std::vector<std::string>>& lines, Fn write) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (const std::string& line : lines[t]) write(line);
        });
    for (auto& th : threads) th.join();
}

void BM_LogHub(benchmark::State& state) {
    auto lines = Lines();
    fs::path dir = BenchDir();
    static const std::string noStack;
    for (auto _ : state) {
        LogExecutor exec(LogClearType::ONSTART, dir.string());
        OnThreads(lines, [&](const std::string& line) { exec.Log(line, noStack, LogType::Log); });
        // Inside the timing, so the queued lines count too; the threads are joined by now and log
        // nothing further.
        exec.Release();  // every line on disk
    }
    fs::remove_all(dir);
    state.SetItemsProcessed(state.iterations() * kThreads * kLinesPerThread);
}

void BM_LogFprintf(benchmark::State& state) {
    auto lines = Lines();
    fs::path dir = BenchDir() / "Log";
    for (auto _ : state) {
        fs::create_directories(dir);
        // The file is opened for appending, so without this it would grow with each iteration.
        fs::remove(dir / "log");
        std::FILE* f = std::fopen((dir / "log").c_str(), "ab");
        OnThreads(lines, [&](const std::string& line) { std::fprintf(f, "%s\n", line.c_str()); });
        // Flushes what stdio still buffers, the counterpart of Release above.
        std::fclose(f);
    }
    fs::remove_all(BenchDir());
    state.SetItemsProcessed(state.iterations() * kThreads * kLinesPerThread);
}

// Real time, because the work happens on other threads than the one running the loop.
BENCHMARK(BM_LogHub)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogFprintf)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
