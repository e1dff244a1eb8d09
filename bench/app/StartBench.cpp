// Whole starts of the built qoro on the demo content, each naming a content
// server on 127.0.0.1 that this program runs: one whose server offers nothing
// newer, and one after an update with a 50 MB bundle was downloaded and cached
// by an earlier start. Each start plays the demo until its scripts quit; the
// time is the whole process, the memory its peak resident set.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "ContentPublisher.h"
#include "FolderServer.h"
#include "RatioReporter.h"
#include "game/store/ContentPack.h"
#include "platform/codec/Hash.h"

namespace {

namespace fs = std::filesystem;
using qoro_test::FolderServer;
using qoro_test::NameContentServer;
using qoro_test::ReadAll;
using qoro_test::WriteAll;

constexpr size_t kUpdateBytes = 50 * 1000 * 1000;
// A cap for a run that hangs; the demo quits long before it.
constexpr const char* kFrames = "100000";
// The updated scripts print this first; the installed ones never do.
constexpr const char* kUpdateMark = "content update in use";

fs::path Root() {
    return fs::temp_directory_path() / ("qoro_start_bench_" + std::to_string(::getpid()));
}

std::string Sha(const std::string& bytes) {
    return platform::Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "start bench: %s\n", why.c_str());
    std::error_code ec;
    fs::remove_all(Root(), ec);
    std::exit(1);
}

// An installed copy of the demo whose settings name the server on `port`.
void MakeClient(const fs::path& client, int port) {
    fs::create_directories(client.parent_path());
    fs::copy(QORO_SOURCE_DIR "/content/demo", client, fs::copy_options::recursive);
    NameContentServer(client, port);
    WriteAll(client / "catalog.hash", Sha(ReadAll(client / "catalog.json")));
}

// The update: the demo's scripts with a first line of their own, in the remote
// bundle "logic" with the configuration and 50 MB that do not compress, all
// under the label the start downloads.
void PublishUpdate() {
    fs::path next = Root() / "next";
    fs::copy(QORO_SOURCE_DIR "/content/demo", next, fs::copy_options::recursive);
    WriteAll(next / "scripts" / "app" / "main.lua",
             "print(\"" + std::string(kUpdateMark) + "\")\n" + ReadAll(next / "scripts" / "app" / "main.lua"));
    {
        std::ofstream big(next / "data" / "big.bin", std::ios::binary | std::ios::trunc);
        std::mt19937_64 bits(7);
        std::vector<uint64_t> chunk(1 << 17);
        for (size_t written = 0; written < kUpdateBytes;) {
            for (auto& w : chunk) w = bits();
            size_t n = std::min(kUpdateBytes - written, chunk.size() * sizeof(uint64_t));
            big.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(n));
            written += n;
        }
    }
    std::string catalog = ReadAll(next / "catalog.json");
    catalog.replace(catalog.find("\"entries\": ["), 12,
                    R"("entries": [ { "key": "logic/big", "type": "TextAsset", "bundle": "logic",)"
                    R"( "path": "data/big.bin", "labels": ["common"] },)");
    WriteAll(next / "catalog.json", catalog);
    QoroGame::ContentPackReport packed = QoroGame::PackContentFolder(next, next / "gen");
    if (!packed.error.empty()) Die("packing the update: " + packed.error);
    PublishContent(next, Root() / "update" / "server", {"logic"});
    fs::remove_all(next);
}

struct Side {
    const char* name;
    fs::path client, run;
};
Side Plain() {
    return {"plain", Root() / "plain" / "content", Root() / "plain" / "run"};
}
Side Cached() {
    return {"cached", Root() / "update" / "content", Root() / "update" / "run"};
}

struct Outcome {
    int status = 0;
    long peakKiB = 0;
    std::string out, log;
    bool Logged(const std::string& part) const { return log.find(part) != std::string::npos; }
};

// Starts each qoro from a small process forked before this program grows: a
// child's peak resident set counts the process it was forked from, so the
// starter must stay smaller than any qoro.
class Launcher {
  public:
    // Call before any thread starts.
    void Begin() {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) Die("cannot make a socket pair");
        pid_ = ::fork();
        if (pid_ < 0) Die("cannot fork");
        if (pid_ == 0) {
            ::close(fds[0]);
            Serve(fds[1]);
        }
        ::close(fds[1]);
        sock_ = fds[0];
        residentKiB_ = ResidentKiB();
    }
    void End() {
        if (sock_ < 0) return;
        ::close(sock_);  // the starter ends at the end of its requests
        ::waitpid(pid_, nullptr, 0);
        sock_ = -1;
    }
    // The starter's own size when it began; each peak must exceed it.
    long residentKiB() const { return residentKiB_; }

    // Runs `words` with standard output and error in the files; answers its
    // wait status and peak resident set in KiB.
    std::pair<int, long> Run(const std::vector<std::string>& words, const fs::path& out, const fs::path& err) {
        std::string request = out.string() + '\0' + err.string() + '\0';
        for (const auto& w : words) request += w + '\0';
        uint32_t n = static_cast<uint32_t>(request.size());
        if (!WriteFull(sock_, &n, sizeof n) || !WriteFull(sock_, request.data(), n)) Die("the starter is gone");
        long answer[2];
        if (!ReadFull(sock_, answer, sizeof answer)) Die("the starter is gone");
        return {static_cast<int>(answer[0]), answer[1]};
    }

  private:
    static long ResidentKiB() {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
        return 0;
    }
    static bool ReadFull(int fd, void* to, size_t n) {
        for (auto* p = static_cast<char*>(to); n > 0;) {
            ssize_t got = ::read(fd, p, n);
            if (got <= 0) return false;
            p += got;
            n -= static_cast<size_t>(got);
        }
        return true;
    }
    static bool WriteFull(int fd, const void* from, size_t n) {
        for (auto* p = static_cast<const char*>(from); n > 0;) {
            ssize_t put = ::write(fd, p, n);
            if (put <= 0) return false;
            p += put;
            n -= static_cast<size_t>(put);
        }
        return true;
    }
    [[noreturn]] static void Serve(int sock) {
        uint32_t n = 0;
        while (ReadFull(sock, &n, sizeof n)) {
            std::string request(n, '\0');
            if (!ReadFull(sock, request.data(), n)) break;
            std::vector<char*> words;
            for (size_t at = 0; at < request.size(); at = request.find('\0', at) + 1) words.push_back(&request[at]);
            words.push_back(nullptr);
            long answer[2] = {-1, 0};
            pid_t pid = ::fork();
            if (pid == 0) {
                int o = ::open(words[0], O_WRONLY | O_CREAT | O_TRUNC, 0644);
                int e = ::open(words[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (o < 0 || e < 0) ::_exit(126);
                ::dup2(o, STDOUT_FILENO);
                ::dup2(e, STDERR_FILENO);
                ::execv(words[2], words.data() + 2);
                ::_exit(127);
            }
            int status = 0;
            rusage use{};
            if (pid > 0 && ::wait4(pid, &status, 0, &use) == pid) {
                answer[0] = status;
                answer[1] = use.ru_maxrss;
            }
            if (!WriteFull(sock, answer, sizeof answer)) break;
        }
        ::_exit(0);
    }

    int sock_ = -1;
    pid_t pid_ = -1;
    long residentKiB_ = 0;
};

Launcher g_launcher;

// One start of qoro, to its end, and what it added to the log (which every
// start appends to).
Outcome Start(const Side& side) {
    fs::path out = side.run.parent_path() / "out.txt", err = side.run.parent_path() / "err.txt";
    fs::path log = side.run / "Log" / "log";
    std::error_code ec;
    uintmax_t logged = fs::file_size(log, ec);
    if (ec) logged = 0;
    auto [status, peak] = g_launcher.Run(
        {QORO_BIN, "--content", side.client.string(), "--run-dir", side.run.string(), "--frames", kFrames}, out,
        err);
    Outcome r;
    r.status = status;
    r.peakKiB = peak;
    r.out = ReadAll(out);
    r.log = ReadAll(log);
    r.log.erase(0, r.log.size() >= logged ? logged : 0);
    return r;
}

// The note the download left beside the cached bundle, and when it was
// written: a start that hashed the bundle again would write it anew.
fs::path g_verifiedNote;
fs::file_time_type g_verifiedAt;

// Both sides play the demo's three levels, quit and download nothing; the
// cached side runs the update's scripts.
void Check(const Side& side, const Outcome& r) {
    std::string who = std::string("the ") + side.name + " start ";
    if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0)
        Die(who + "ended with status " + std::to_string(r.status) + ": " +
            ReadAll(side.run.parent_path() / "err.txt"));
    if (r.out.find("level 3 seed") == std::string::npos) Die(who + "did not play: " + r.out);
    bool updated = r.out.find(kUpdateMark) != std::string::npos;
    if (updated != (std::string(side.name) == "cached")) Die(who + (updated ? "ran" : "did not run") + " the update");
    if (!r.Logged(" patch CheckOpCompleted count 0") || !r.Logged(" patch check res update finished count 0 size 0"))
        Die(who + "did not find everything up to date");
    std::error_code ec;
    if (!g_verifiedNote.empty() && fs::last_write_time(g_verifiedNote, ec) != g_verifiedAt)
        Die(who + "verified the cached bundle again");
}

bool g_prepared = false;
struct {
    double seconds = 0, peakMiB = 0;
} g_download;  // the start that downloaded the update, for the record

// The content folders, the server, and the start that downloads the update.
void Prepare() {
    if (g_prepared) return;
    g_prepared = true;
    fs::remove_all(Root());
    // The plain side's server offers the installed catalog again.
    fs::create_directories(Root() / "plain" / "server");
    fs::create_directories(Root() / "update" / "server");
    static FolderServer plain(Root() / "plain" / "server"), update(Root() / "update" / "server");
    MakeClient(Plain().client, plain.port());
    fs::copy(Plain().client / "catalog.json", Root() / "plain" / "server" / "catalog.json");
    fs::copy(Plain().client / "catalog.hash", Root() / "plain" / "server" / "catalog.hash");
    MakeClient(Cached().client, update.port());
    PublishUpdate();
    std::string bundle = ReadAll(Root() / "update" / "server" / "bundles" / "logic.zip");
    if (bundle.size() < kUpdateBytes) Die("the published bundle is too small");
    const std::string hash = Sha(bundle);
    auto begun = std::chrono::steady_clock::now();
    Outcome first = Start(Cached());
    g_download = {std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count(),
                  double(first.peakKiB) / 1024};
    if (!first.Logged(" patch check res update finished count 1 size " + std::to_string(bundle.size())))
        Die("the first start did not download the update: " + first.log);
    fs::path cache = Cached().run / "ContentCache";
    if (!fs::exists(cache / (hash + ".bundle"))) Die("the first start did not cache the bundle");
    g_verifiedNote = cache / (hash + ".verified");
    if (!fs::exists(g_verifiedNote)) Die("the first start left no note of the bundle's check");
    g_verifiedAt = fs::last_write_time(g_verifiedNote);
    // One start each before measuring: the plain side packs its scripts, the
    // cached one settles on the update.
    Check(Plain(), Start(Plain()));
    Check(Cached(), Start(Cached()));
}

std::map<std::string, std::vector<double>> g_peakMiB;

void BM_Start(benchmark::State& state, Side (*side)()) {
    Prepare();
    Side s = side();
    double peaks = 0;
    for (auto _ : state) {
        Outcome r = Start(s);
        state.PauseTiming();
        Check(s, r);
        g_peakMiB[s.name].push_back(double(r.peakKiB) / 1024);
        peaks += double(r.peakKiB) / 1024;
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = benchmark::Counter(peaks, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_Start, plain, &Plain)
    ->Name("BM_PlainStart")
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Start, cached, &Cached)
    ->Name("BM_CachedUpdateStart")
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    g_launcher.Begin();
    qorobench::RatioReporter reporter;
    qorobench::RunInterleaved(argc, argv, reporter);
    reporter.Ratio("cached_start_vs_plain_start", "BM_CachedUpdateStart/", "BM_PlainStart/", "<=1.5");
    double plain = Median(g_peakMiB["plain"]), cached = Median(g_peakMiB["cached"]);
    if (plain > 0 && cached > 0) {
        std::printf("the start that downloaded the update: %.3f s, peak %.1f MiB\n", g_download.seconds,
                    g_download.peakMiB);
        double starter = double(g_launcher.residentKiB()) / 1024;
        std::printf("peak resident set: plain start %.1f MiB, cached start %.1f MiB; the starter %.1f MiB\n",
                    plain, cached, starter);
        // A child's peak cannot be below the process it was forked from.
        if (starter >= std::min(plain, cached))
            std::printf("the peaks are the starter's, not qoro's\n");
        else
            std::printf("RATIO cached_start_extra_MiB %.1f <=8\n", cached - plain);
    }
    benchmark::Shutdown();
    g_launcher.End();
    std::error_code ec;
    fs::remove_all(Root(), ec);
    return 0;
}
