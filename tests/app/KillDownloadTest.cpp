// qoro killed while the start-up update downloads from a loopback content
// server: the download cache never holds a cut bundle under its final name,
// the catalog in use is the old or the new one, and a later start completes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "ContentPublisher.h"
#include "FolderServer.h"
#include "QoroChild.h"
#include "framework/FileUtility.h"

namespace fs = std::filesystem;
using namespace qoro_test;

namespace {

struct KillDownloadTest : ::testing::Test {
    fs::path dir = qoro_test::TestFolder("killdownload");
    fs::path client = dir / "client";
    std::string catalogHash;  // of the catalog on the server
    std::string bundle;       // the bytes of the remote bundle

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(QORO_SOURCE_DIR "/content/demo", client, fs::copy_options::recursive);
        WriteAll(client / "gen" / "main.zip", ScriptArchive(QuittingMain("v1")));
        WriteAll(client / "catalog.hash", Sha(ReadAll(client / "catalog.json")));

        // The update: new scripts, and beside them in the remote bundle a few
        // MiB that do not compress, so that its download takes a while.
        fs::path next = dir / "next";
        fs::copy(client, next, fs::copy_options::recursive);
        WriteAll(next / "gen" / "main.zip", ScriptArchive(QuittingMain("v2")));
        std::vector<uint8_t> config = {'{', '}'};
        ASSERT_TRUE(FileUtility::SaveBytesToPath(config, (next / "gen" / "appcfg.bytes").string(), true));
        std::string big(6 << 20, '\0');
        std::mt19937 bytes(7);
        for (char& c : big) c = static_cast<char>(bytes());
        WriteAll(next / "data" / "big.bin", big);
        std::string catalog = ReadAll(next / "catalog.json");
        catalog.replace(catalog.find("\"entries\": ["), 12,
                        R"("entries": [ { "key": "logic/big", "type": "TextAsset", "bundle": "logic",)"
                        R"( "path": "data/big.bin", "labels": ["common"] },)");
        WriteAll(next / "catalog.json", catalog);
        PublishedContent published = PublishContent(next, dir / "server", {"logic"});
        ASSERT_EQ(published.bundles, std::vector<std::string>{"logic"});
        catalogHash = published.catalogHash;
        bundle = ReadAll(dir / "server" / "bundles" / "logic.zip");
        ASSERT_GT(bundle.size(), size_t(5 << 20));
    }
    void TearDown() override { fs::remove_all(dir); }

    void NameServer(int port) { NameContentServer(client, port); }
    std::vector<std::string> Args(const fs::path& run) const {
        return {"--content", client.string(), "--run-dir", run.string(), "--frames", "100000"};
    }

    // Checks the download cache a run left; answers whether the new catalog is in use.
    bool Inspect(const fs::path& run) {
        fs::path cache = run / "ContentCache";
        std::error_code ec;  // before the first download the folder may not exist
        for (const auto& f : fs::directory_iterator(cache, ec)) {
            if (f.path().extension() == ".bundle") {
                EXPECT_EQ(Sha(ReadAll(f.path())), f.path().stem().string()) << f.path() << " is cut";
            }
        }
        if (!fs::exists(cache / "catalog.current")) return false;
        std::string current = ReadAll(cache / "catalog.current");
        EXPECT_EQ(current.substr(0, current.find('\n')), catalogHash) << "catalog.current: " << current;
        EXPECT_EQ(Sha(ReadAll(cache / ("catalog-" + catalogHash + ".json"))), catalogHash)
            << "the catalog in use is cut";
        EXPECT_TRUE(fs::exists(cache / (Sha(bundle) + ".bundle"))) << "the new catalog lacks its bundle";
        return true;
    }
};

TEST_F(KillDownloadTest, KillsWhileDownloadingLeaveTheOldOrTheNewContentAndTheNextStartCompletes) {
    FolderServer server(dir / "server");
    NameServer(server.port());

    // The CPU time a whole updating start takes here: the kills fall within it.
    Child probe = Spawn(Args(dir / "probe"), dir / "err.txt");
    ASSERT_GT(probe.pid, 0);
    std::vector<std::string> lines;
    int status = probe.Wait(&lines);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << Describe(status) << ReadAll(dir / "err.txt");
    ASSERT_EQ(lines, std::vector<std::string>{"v2"});
    ASSERT_TRUE(Inspect(dir / "probe"));
    const long whole = probe.cpuMicros;
    // ... and one with nothing left to do: the kills fall after its share.
    Child again = Spawn(Args(dir / "probe"), dir / "err.txt");
    ASSERT_GT(again.pid, 0);
    status = again.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status);
    const long base = std::min(again.cpuMicros, whole / 2);

    // Kills fall at random in a window of the start's CPU time. One that comes
    // after the update went into use moves the window's end to it, so that on a
    // machine where the download ends early in the start later kills still
    // fall inside it.
    std::mt19937 rng(20240613);
    long lo = base * 9 / 10 + 1, hi = whole;
    fs::path run = dir / "run";
    int old = 0;
    for (int k = 0; k < 12; ++k) {
        long at = std::uniform_int_distribution<long>(lo, hi)(rng);
        SCOPED_TRACE("kill " + std::to_string(k) + " after " + std::to_string(at) + " in " +
                     std::to_string(base) + "-" + std::to_string(whole) + " us of CPU");
        Child qoro = Spawn(Args(run), dir / "err.txt", at);
        ASSERT_GT(qoro.pid, 0);
        lines.clear();
        status = qoro.Wait(&lines);
        // A start may finish before its timer; then it ran the new content.
        bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGPROF;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << Describe(status);
        bool updated = Inspect(run);
        if (HasFailure()) break;
        if (!killed) {
            EXPECT_TRUE(updated);
            EXPECT_EQ(lines, std::vector<std::string>{"v2"});
        }
        if (updated) {
            fs::remove_all(run);  // start over: the next kill is to fall inside a download again
            hi = std::max(at - 1, 1L);
            if (hi <= lo) lo = hi / 2 + 1;
        } else {
            ++old;
        }
    }
    EXPECT_GT(old, 0) << "no kill came before the update went into use";

    // Left alone, the next start completes the update over what the last kill left, and runs it.
    Child qoro = Spawn(Args(run), dir / "err.txt");
    lines.clear();
    status = qoro.Wait(&lines);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << Describe(status) << ReadAll(dir / "err.txt");
    EXPECT_EQ(lines, std::vector<std::string>{"v2"});
    EXPECT_TRUE(Inspect(run));
}

}  // namespace
