// qoro killed while it unpacks its package over an older copy: each file is
// the old one or the new one, whole, the "done" marker only follows a
// complete copy, and a later start finishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "QoroChild.h"
#include "assets/ResUnzip.h"
#include "platform/codec/ZipWriter.h"

namespace fs = std::filesystem;
using namespace qoro_test;

namespace {

// Bytes that follow from a file's name alone, of a size that varies with it,
// not compressible, so unpacking costs time.
std::string BytesOf(const std::string& name, size_t i) {
    uint32_t x = 2166136261u;
    for (unsigned char c : name) x = (x ^ c) * 16777619u;
    std::string bytes((i * 7919) % 48000 + 1, '\0');
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

struct KillUnpackTest : ::testing::Test {
    fs::path root = qoro_test::TestFolder("killunpack");
    std::map<std::string, std::string> files;  // what the package holds under "assets/", by path
    fs::path package = root / "game.zip";

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path demo = QORO_SOURCE_DIR "/content/demo";
        for (const auto& e : fs::recursive_directory_iterator(demo))
            if (e.is_regular_file()) files[fs::relative(e.path(), demo).generic_string()] = ReadAll(e.path());
        platform::ZipWriter script;
        script.Add("app/main.lua", "function Start() print('started') LuaUtility.GameQuit() end");
        auto archive = script.Finish();
        ASSERT_TRUE(archive.ok());
        files["gen/main.zip"] = std::string(archive->begin(), archive->end());
        for (size_t i = 0; i < 300; ++i) {
            std::string name = "bulk/" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".bin";
            files[name] = BytesOf(name, i);
        }
        platform::ZipWriter zip;
        zip.Add("lib/libgame.so", "native code");
        for (const auto& [name, bytes] : files) zip.Add("assets/" + name, bytes);
        auto bytes = zip.Finish();
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        WriteAll(package, std::string(bytes->begin(), bytes->end()));
    }
    void TearDown() override { fs::remove_all(root); }

    std::vector<std::string> Args(const fs::path& run) const {
        return {"--package", package.string(), "--run-dir", run.string(), "--frames", "1000"};
    }

    static std::string OldBytesOf(const std::string& name) { return "an older " + name; }

    // An earlier version's copy without its marker, and a file only it had.
    void SeedOldCopy(const fs::path& run) {
        fs::remove_all(run);
        for (const auto& [name, bytes] : files) {
            fs::create_directories((run / name).parent_path());
            WriteAll(run / name, OldBytesOf(name));
        }
        WriteAll(run / "bulk/old-only.txt", "kept");
    }

    // Checks what a run left; answers how many of the package's files are the new ones.
    size_t Inspect(const fs::path& run) {
        size_t renewed = 0;
        for (const auto& [name, bytes] : files) {
            std::string got = ReadAll(run / name);
            if (got == bytes)
                ++renewed;
            else
                EXPECT_TRUE(got == OldBytesOf(name)) << name << " is missing, cut or mixed";
        }
        EXPECT_EQ(ReadAll(run / "bulk/old-only.txt"), "kept");
        if (fs::exists(run / "done")) {
            EXPECT_EQ(renewed, files.size()) << "the marker came before the whole copy";
            EXPECT_NE(ReadAll(run / "done").find("\"versionCode\""), std::string::npos);
            EXPECT_FALSE(fs::exists(run / ResUnzip::kStagingFolder));
        }
        return renewed;
    }
};

TEST_F(KillUnpackTest, KillsWhileUnpackingLeaveWholeFilesAndTheNextStartFinishes) {
    // The CPU time a whole first start takes here: the kills fall within it.
    Child probe = Spawn(Args(root / "probe"), root / "err.txt");
    ASSERT_GT(probe.pid, 0);
    int status = probe.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << Describe(status) << ReadAll(root / "err.txt");
    ASSERT_TRUE(fs::exists(root / "probe" / "done"));
    const long whole = probe.cpuMicros;
    // ... and one with nothing left to do: the kills fall after its share.
    Child again = Spawn(Args(root / "probe"), root / "err.txt");
    ASSERT_GT(again.pid, 0);
    status = again.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status);
    const long base = std::min(again.cpuMicros, whole / 2);

    // Kills fall at random in a window of the start's CPU time. One that came
    // after the copying moves the window's end to it, one that came before
    // moves its start, so that later kills still fall inside the copying where
    // this machine's timing puts it elsewhere in the start.
    std::mt19937 rng(20240612);
    long lo = base * 9 / 10 + 1, hi = whole;
    fs::path run = root / "run";
    SeedOldCopy(run);
    int partial = 0;
    for (int k = 0; k < 12; ++k) {
        long at = std::uniform_int_distribution<long>(lo, hi)(rng);
        SCOPED_TRACE("kill " + std::to_string(k) + " after " + std::to_string(at) + " in " +
                     std::to_string(base) + "-" + std::to_string(whole) + " us of CPU");
        Child qoro = Spawn(Args(run), root / "err.txt", at);
        ASSERT_GT(qoro.pid, 0);
        status = qoro.Wait();
        // A start may finish before its timer; then the copy is complete.
        bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGPROF;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << Describe(status);
        size_t renewed = Inspect(run);
        if (HasFailure()) break;
        if (!killed) {
            EXPECT_TRUE(fs::exists(run / "done"));
        }
        // Cut while staging the copy, or while it went live.
        bool inside = fs::exists(run / ResUnzip::kStagingFolder) || (renewed > 0 && renewed < files.size());
        if (fs::exists(run / "done")) {
            SeedOldCopy(run);  // start over: the next kill is to fall inside an unpacking again
            hi = std::max(at - 1, 1L);
            if (hi <= lo) lo = hi / 2 + 1;
        } else if (inside) {
            ++partial;
        } else if (renewed == 0 && at < hi) {
            lo = at + 1;
        }
    }
    EXPECT_GT(partial, 0) << "no kill fell inside the copying";

    // Left alone, the next start completes the copy over what the last kill left, and runs.
    Child qoro = Spawn(Args(run), root / "err.txt");
    std::vector<std::string> lines;
    status = qoro.Wait(&lines);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << Describe(status) << ReadAll(root / "err.txt");
    EXPECT_EQ(Inspect(run), files.size());
    EXPECT_TRUE(fs::exists(run / "done"));
    EXPECT_EQ(lines, std::vector<std::string>{"started"});
}

}  // namespace
