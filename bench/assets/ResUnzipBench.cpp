// Unpacking to tmpfs: the project's unpacker (one reader, four writers)
// against Info-ZIP unzip on the same archive, for a package of 4,000 files
// (208 MB) and for a realistic tree of 20,000 mostly small files, where bsdtar
// is a second baseline.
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

// Builds two archives under /dev/shm, unpacks each with the competing unpackers and prints the
// time ratios. Each benchmark first calls its Make function, whose static flag lets later
// repetitions reuse the archive, then runs its unpacker in the timed loop; comparing and deleting
// the output stay untimed. The output of the 4,000-file archive is compared once, that of the
// realistic one after each run, and a mismatch aborts, so a wrong unpack yields no ratio.
constexpr int kFiles = 4000;
constexpr size_t kMeanBytes = 52 * 1000;

// The process id keeps simultaneous runs apart. The path must hold no single quote, since the
// shell commands below wrap it in them.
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
    // Static, so built once and alive until zip_close reads it: 4,000 * 52,000 bytes plus 1 MiB to
    // spare, 209,048,576 in all.
    static std::vector<uint8_t> pool(kFiles * kMeanBytes + (1 << 20));
    uint32_t seed = 1;
    for (auto& b : pool) {
        seed = seed * 1103515245 + 12345;
        // Sixteen letters carry four bits per byte, hence the halving. Bits 16 to 19 of the seed
        // repeat only after 2^20 steps, far beyond deflate's 32 KB window, so the repeat gives it
        // nothing.
        b = static_cast<uint8_t>('A' + (seed >> 16) % 16);
    }
    int code = 0;
    zip_t* za = zip_open(Package().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) std::abort();
    size_t offset = 0;
    // For i = 13 the size is 2,000 + 102,947 % 100,000 = 4,947 bytes and the name is
    // assets/dir13/sub6/file13.bin.
    for (int i = 0; i < kFiles; ++i) {
        // 2 KB to 102 KB, 52 KB on average.
        size_t size = 2000 + (static_cast<size_t>(i) * 7919) % 100000;
        // Starts again at the front rather than reading past the pool's end; entries may share
        // bytes, as each is compressed alone.
        if (offset + size > pool.size()) offset = 0;
        // The final 0 leaves ownership of the buffer here: libzip neither copies nor frees it.
        zip_source_t* src = zip_source_buffer(za, pool.data() + offset, size, 0);
        std::string name = "assets/dir" + std::to_string(i % 40) + "/sub" + std::to_string(i % 7) + "/file" +
                           std::to_string(i) + ".bin";
        zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) std::abort();
        zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 1);
        offset += size;
    }
    // libzip compresses and writes the entries only now, so a full tmpfs shows up as a failure of
    // this call.
    if (zip_close(za) != 0) std::abort();
}

// Starts the shared unpacker and waits for it by polling, so a measured time can run past the real
// end by about one sleep.
void UnpackWithOurs(const fs::path& zip, const fs::path& out) {
    ResUnzip& unzip = ResUnzip::Instance();
    unzip.Unzip(zip.string(), out.string(), nullptr);
    // The game polls once a frame; this leaves the writers their cores.
    while (!unzip.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Read before the reset, so the check below does not depend on what the reset leaves behind.
    bool ok = unzip.IsSuccess();
    unzip.ResetForTests();
    if (!ok) std::abort();
}

// The time includes starting a shell and the tool. -o overwrites without asking, so a prompt can
// never stall the run.
void UnpackWithUnzip(const fs::path& zip, const fs::path& out) {
    std::string cmd = "unzip -qq -o '" + zip.string() + "' -d '" + out.string() + "'";
    if (std::system(cmd.c_str()) != 0) std::abort();
}

void RunOurs(const fs::path& out) {
    UnpackWithOurs(Package(), out);
}
void RunUnzip(const fs::path& out) {
    UnpackWithUnzip(Package(), out);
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
        // A file absent from our side reads as an empty string, which differs from every packed
        // file, the smallest being 2,000 bytes.
        if (ReadAll(e.path()) != ReadAll(a / fs::relative(e.path(), b))) {
            std::fprintf(stderr, "different bytes in %s\n", e.path().c_str());
            std::abort();
        }
    }
    size_t ours = 0;
    for (const auto& e : fs::recursive_directory_iterator(a)) ours += e.is_regular_file();
    // The loop above walks unzip's files only; these counts catch an extra file on our side and an
    // entry that both sides dropped.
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
        // Deleting the output is not unpacking, and without it the next iteration would overwrite
        // files instead of creating them.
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

// The realistic package: a tree made from a seed, about 20,000 files in about
// 2,600 folders (356 of them empty), most files small text or JSON, some over
// 1 MB, a share incompressible; zipped by Info-ZIP `zip -6` from a sorted list.
constexpr int kRealFolders = 2244;  // folders holding files
constexpr int kRealEmpty = 356;     // and empty ones beside them
constexpr int kRealFiles = 20000;

fs::path RealTree() {
    return Root() / "real_tree";
}
fs::path RealPackage() {
    return Root() / "real.zip";
}

// A linear congruential generator that wraps modulo 2^64. Next returns the upper 31 bits, as the
// low ones have short periods; Below needs n above zero and answers 0 to n - 1.
struct Lcg {
    uint64_t s;
    uint32_t Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(s >> 33);
    }
    uint32_t Below(uint32_t n) { return Next() % n; }
};

// Text that deflates about as well as scripts, configuration and JSON do.
std::string TextOf(Lcg& r, size_t size, bool json) {
    // The list has 32 words, the bound given to Below(32) throughout; change both together.
    static const char* words[] = {
        "card", "level", "table", "score",  "bonus", "streak", "coin",  "star",  "name", "id",      "value",
        "true", "false", "null",  "pos",    "scale", "local",  "end",   "then",  "if",   "return",  "self",
        "x",    "y",     "width", "height", "color", "sprite", "atlas", "frame", "time", "function"};
    std::string s;
    s.reserve(size + 64);
    if (json) s += "{\n";
    while (s.size() < size) {
        if (json) {
            s += "  \"";
            s += words[r.Below(32)];
            s += std::to_string(r.Below(100));
            s += "\": ";
            if (r.Below(3) == 0)
                s += std::to_string(r.Below(100000));
            else
                s += std::string("\"") + words[r.Below(32)] + "_" + words[r.Below(32)] + "\"";
            s += ",\n";
        } else {
            // Starting at 0 to 7 and ending at 10 gives three to ten words a line.
            for (int i = int(r.Below(8)); i < 10; ++i) {
                s += words[r.Below(32)];
                s += r.Below(5) == 0 ? " = " : " ";
            }
            s += r.Below(4) == 0 ? std::to_string(r.Below(1000)) + "\n" : "\n";
        }
    }
    // The loop stops at or past the size, so the cut may fall inside a word or an entry. The JSON
    // is never closed; only its size and compressibility count here.
    s.resize(size);
    return s;
}

std::string NoiseOf(Lcg& r, size_t size) {
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(r.Next() >> 7);
    return s;
}

// The mean is about 4.8 KB, so 20,000 files come to roughly 96 MB, about a third of it in some 20
// files over 1 MiB.
size_t RealSize(Lcg& r) {
    uint32_t pick = r.Below(1000);
    if (pick < 1) return (1 << 20) + r.Below(1u << 20);  // 0.1%: 1 to 2 MiB
    if (pick < 60) return 4096 + r.Below(36000);         // 5.9%: 4 to 40 KB
    return 64 + r.Below(4000);                           // the rest: under 4 KB
}

void MakeRealPackage() {
    static bool made = false;
    if (made) return;
    made = true;
    // The fixed seed gives the same tree in each run of a build. All draws share this generator,
    // so adding or moving one changes everything after it.
    Lcg r{20241105};
    fs::path tree = RealTree();
    fs::remove_all(tree);
    std::vector<std::string> folders{"assets"};
    while (folders.size() < kRealFolders + 1) {
        const std::string& parent =
            folders[r.Below(static_cast<uint32_t>(std::min<size_t>(folders.size(), 400)))];
        // Only the first 400 folders become parents, which keeps the tree wide. The new name is
        // complete before push_back can move the strings that parent refers to.
        folders.push_back(parent + "/d" + std::to_string(folders.size()));
    }
    std::vector<std::string> names(folders.begin(), folders.end());
    // Index 0, the top folder, is skipped here and for the files below. Empty folders have to be
    // listed by name, or the archive would not hold them.
    for (int i = 0; i < kRealEmpty; ++i)
        names.push_back(folders[1 + r.Below(kRealFolders)] + "/empty" + std::to_string(i));
    for (const std::string& f : names) fs::create_directories(tree / f);
    for (int i = 0; i < kRealFiles; ++i) {
        // Every folder gets a file first, then the rest fall at random.
        const std::string& folder = folders[1 + (i < kRealFolders ? i : r.Below(kRealFolders))];
        size_t size = RealSize(r);
        bool noise = r.Below(10) == 0;
        bool json = r.Below(2) == 0;
        std::string name = folder + "/f" + std::to_string(i) + (noise ? ".png" : json ? ".json" : ".lua");
        std::string bytes = noise ? NoiseOf(r, size) : TextOf(r, size, json);
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before zip reads the file.
        std::ofstream(tree / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        names.push_back(name);
    }
    // A path sorts before any longer path it begins, so each folder's entry precedes its contents.
    std::sort(names.begin(), names.end());
    {
        // Kept beside the tree, not in it, so the list is not part of what is compared; the block
        // closes it before zip reads it.
        std::ofstream list(Root() / "real.list");
        for (const std::string& n : names) list << n << "\n";
    }
    // zip would update an existing archive instead of starting a new one.
    fs::remove(RealPackage());
    // Changing into the tree first makes the stored names relative, beginning with assets/.
    std::string cmd = "cd '" + tree.string() + "' && zip -6 -q -@ '" + RealPackage().string() + "' < '" +
                      (Root() / "real.list").string() + "'";
    if (std::system(cmd.c_str()) != 0) std::abort();
}

// Every folder and file below `root`, by relative name, with the file's bytes
// (a folder maps to a mark no file holds).
std::map<std::string, std::string> TreeOf(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).generic_string();
        // The marks start with a zero byte, so their lengths are given explicitly; a plain literal
        // would end at that byte and look like an empty file.
        if (e.is_directory())
            out[rel] = std::string("\0folder", 7);
        else if (e.is_regular_file())
            out[rel] = ReadAll(e.path());
        else
            out[rel] = std::string("\0other", 6);
    }
    return out;
}

// Each run must leave exactly the tree the package was made from.
void CheckRealOutput(const fs::path& out, const char* who) {
    // Built from the source tree at the first call and kept, so the tree must be unchanged until
    // then.
    static const std::map<std::string, std::string> want = TreeOf(RealTree());
    std::map<std::string, std::string> got = TreeOf(out);
    if (got == want) return;
    // The maps are known to differ here; the two loops only find a name to print.
    for (const auto& [name, bytes] : want)
        if (auto it = got.find(name); it == got.end() || it->second != bytes) {
            std::fprintf(stderr, "%s: %s is missing or different\n", who, name.c_str());
            std::abort();
        }
    for (const auto& [name, bytes] : got)
        if (!want.count(name)) {
            std::fprintf(stderr, "%s: %s is extra\n", who, name.c_str());
            std::abort();
        }
    std::abort();
}

void RealOurs(const fs::path& out) {
    UnpackWithOurs(RealPackage(), out);
}
void RealUnzip(const fs::path& out) {
    UnpackWithUnzip(RealPackage(), out);
}

void RealBsdtar(const fs::path& out) {
    // bsdtar's -C needs an existing folder.
    fs::create_directories(out);
    std::string cmd = "bsdtar -xf '" + RealPackage().string() + "' -C '" + out.string() + "'";
    if (std::system(cmd.c_str()) != 0) std::abort();
}

template <void (*Run)(const fs::path&)>
void BM_UnpackReal(benchmark::State& state) {
    MakeRealPackage();
    fs::path out = Root() / "real_out";
    fs::remove_all(out);
    for (auto _ : state) {
        Run(out);
        state.PauseTiming();
        // Checked after each run with the clock stopped; comparing the template argument picks the
        // name for the message.
        CheckRealOutput(out, Run == RealOurs ? "ours" : Run == RealUnzip ? "unzip" : "bsdtar");
        fs::remove_all(out);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_UnpackReal<RealOurs>)
    ->Name("BM_ResUnzipReal")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackReal<RealUnzip>)
    ->Name("BM_InfoZipUnzipReal")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackReal<RealBsdtar>)
    ->Name("BM_BsdtarReal")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qorobench::RatioReporter reporter;
    qorobench::RunInterleaved(argc, argv, reporter);
    // Below 0.25: at least four times unzip's speed.
    reporter.Ratio("res_unzip_vs_infozip_unzip_208MB_tmpfs", "BM_ResUnzip/", "BM_InfoZipUnzip/", "<=0.25");
    // The realistic tree: four times unzip's speed, twice bsdtar's.
    reporter.Ratio("res_unzip_vs_infozip_unzip_real_tree_tmpfs", "BM_ResUnzipReal/", "BM_InfoZipUnzipReal/",
                   "<=0.25");
    reporter.Ratio("res_unzip_vs_bsdtar_real_tree_tmpfs", "BM_ResUnzipReal/", "BM_BsdtarReal/", "<=0.5");
    benchmark::Shutdown();
    std::error_code ec;
    // The root occupies memory while it exists, so it goes once all benchmarks are done.
    fs::remove_all(Root(), ec);
    return 0;
}
