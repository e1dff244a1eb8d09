// What qoro's console says about the start-up content update: one line per
// start for what came of it, frames counted from the scripts' start, and the
// keys a downloaded catalog takes over from the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "ContentPublisher.h"
#include "FolderServer.h"
#include "QoroChild.h"
#include "framework/FileUtility.h"

namespace fs = std::filesystem;
using namespace qoro_test;

namespace {

// The lines of `text` that contain `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    // Keeps the order of the lines and drops their newlines; a last line without a newline counts
    // too. No match gives an empty list.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

// Each test gets a content folder whose scripts print v1, and publishes updates whose scripts
// print something else, so standard output tells which scripts ran. Publish makes the folder a
// server hands out, NameContentServer points the client at it, and Start runs qoro to its end.
struct UpdateConsoleTest : ::testing::Test {
    fs::path dir = qoro_test::TestFolder("updateconsole");
    // Built from `dir`, so it has to be declared after it.
    fs::path client = dir / "client";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_FALSE(DemoWithMain(client, QuittingMain("v1")).empty());
        // Taken from the catalog as it stands on disk, so this step comes after the content folder
        // is written.
        WriteAll(client / "catalog.hash", Sha(ReadAll(client / "catalog.json")));
    }
    void TearDown() override { fs::remove_all(dir); }

    // An update whose remote bundle "logic" holds the scripts `main`.
    fs::path Publish(const std::string& name, const std::string& main) {
        // The update starts as a copy of the client, so it differs in what is written over it
        // here. `name` must be new within a test, because fs::copy fails on files that already
        // exist.
        fs::path next = dir / ("next_" + name), server = dir / ("server_" + name);
        fs::copy(client, next, fs::copy_options::recursive);
        WriteAll(next / "gen" / "main.zip", ScriptArchive(main));
        std::vector<uint8_t> config = {'{', '}'};
        EXPECT_TRUE(FileUtility::SaveBytesToPath(config, (next / "gen" / "appcfg.bytes").string(), true));
        PublishContent(next, server, {"logic"});
        return server;
    }

    struct Run {
        int status = 0;
        std::vector<std::string> lines;  // standard output
        std::string err;                 // standard error
        int Code() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    };
    // Blocks until qoro ends. The default frame count is far more than a quitting script needs, so
    // reaching it shows up as a wrong exit code. Starts that share a `run` folder share the
    // ContentCache in it.
    Run Start(const fs::path& run, const std::string& frames = "100000") {
        fs::path err = dir / "err.txt";
        fs::remove(err);
        Child qoro = Spawn({"--content", client.string(), "--run-dir", run.string(), "--frames", frames}, err);
        Run r;
        r.status = qoro.Wait(&r.lines);
        // Read after Wait, when the child has finished writing.
        r.err = ReadAll(err);
        return r;
    }
};

}  // namespace

// Stepped frames outrun the network: the frames the update takes are not
// the scripts', who get exactly the frames asked for.
TEST_F(UpdateConsoleTest, FramesCountFromTheScriptsStartNotFromTheUpdate) {
    // These scripts do not quit, so the run ends at the frame limit with code 4 and the number of
    // updates printed is the number of frames they got.
    fs::path server = Publish("counting", R"(
local n = 0
function Start() print('v2 start') LuaUtility.HidePatchView() end
function Update() n = n + 1 print('update ' .. n) end)");
    // Has to outlive the Start below, which downloads from it.
    FolderServer http(server);
    NameContentServer(client, http.port());
    Run r = Start(dir / "run", "5");
    EXPECT_EQ(r.Code(), 4) << r.err;
    // With 5 frames asked for, the list runs from "update 1" to "update 5". Frames spent on the
    // download would leave fewer updates if they were counted, and v1 scripts would print no such
    // lines.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"v2 start", "update 1", "update 2", "update 3", "update 4",
                                                 "update 5"}))
        << r.err;
    // The frame number that follows is left out of the match, since it includes however many
    // frames the update took.
    EXPECT_EQ(LinesWith(r.err, "qoro: the scripts did not quit within 5 frames of their start (at frame ").size(),
              1u)
        << r.err;
}

// Each start says once what the update brought, or why it brought nothing.
TEST_F(UpdateConsoleTest, EveryStartSaysWhatTheUpdateFoundAndUsedOrWhyNothing) {
    const fs::path good = Publish("good", QuittingMain("v2"));
    // The cases serve copies of this catalog, so the same hash names the update in all their
    // console lines.
    const std::string goodHash = Sha(ReadAll(good / "catalog.json"));
    struct Case {
        const char* what;
        std::function<void(const fs::path& server)> spoil;
        std::string version;  // the scripts that ran
        std::string line;     // the console's one line about the update
    };
    // `line` is compared as a prefix, so it can stop where the text varies, such as the reason a
    // download failed or the size of a bundle. The tab in the bad hash file is expected back as a
    // question mark. Removing the bundle leaves the catalog valid, so that line names the update's
    // own hash and blames the bundles.
    const Case cases[] = {
        {"a catalog that does not match its hash",
         [](const fs::path& s) { WriteAll(s / "catalog.hash", Sha("another catalog")); }, "v1",
         "[Warning] content update: none used, the server's catalog " + Sha("another catalog") +
             " could not be taken: the downloaded catalog does not match its hash; refused; the catalog in use "
             "stays"},
        {"a hash file that is not a hash", [](const fs::path& s) { WriteAll(s / "catalog.hash", "<html>\tno</html>"); },
         "v1",
         "[Warning] content update: none used, catalog check: the server's catalog.hash is not a SHA-256 "
         "(\"<html>?no</html>\"); the catalog in use stays"},
        {"a bundle the server lacks", [](const fs::path& s) { fs::remove(s / "bundles" / "logic.zip"); }, "v1",
         "[Warning] content update " + goodHash +
             ": not used, its bundles are not all downloaded (download of bundle \"logic\" failed: "},
        {"an update that is used", {}, "v2", "content update " + goodHash + ": 1 bundle, "},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two declarations are evaluated in order, so both names get the same number before n
        // moves on: served0 with run0, then served1 with run1. A fresh run folder keeps one case's
        // downloads out of the next.
        fs::path served = dir / ("served" + std::to_string(n)), run = dir / ("run" + std::to_string(n++));
        fs::copy(good, served, fs::copy_options::recursive);
        // The last case has an empty function here and serves the update unchanged.
        if (c.spoil) c.spoil(served);
        FolderServer http(served);
        NameContentServer(client, http.port());
        Run r = Start(run);
        EXPECT_EQ(r.Code(), 0) << r.err;
        EXPECT_EQ(r.lines, std::vector<std::string>{c.version}) << r.err;
        std::vector<std::string> said = LinesWith(r.err, "content update");
        ASSERT_EQ(said.size(), 1u) << r.err;
        EXPECT_EQ(said[0].rfind(c.line, 0), 0u) << said[0];
        // The download's configuration and scripts stand in for the folder's
        // (the first read is named): said once.
        auto replacing = [&](const std::string& err) {
            // True for exactly one such line with exactly this wording; whichever of the two keys
            // is read first may be named.
            std::vector<std::string> lines = LinesWith(err, "comes from the downloaded catalog");
            return lines.size() == 1 &&
                   std::regex_match(lines[0], std::regex("content: \"logic/(appcfg|main)\" comes from the downloaded "
                                                         "catalog " + goodHash +
                                                         ", not from the content folder, and so may other keys; to "
                                                         "use the folder's own, remove " +
                                                         (run / "ContentCache").string()));
        };
        // The line must be there when v2 ran and must not be when v1 did.
        EXPECT_EQ(replacing(r.err), c.version == "v2") << r.err;
        EXPECT_LE(LinesWith(r.err, "comes from the downloaded catalog").size(), 1u) << r.err;
        if (c.version == "v2") {
            // The prefix check stops before the size, so the rest of the line is matched here.
            EXPECT_TRUE(std::regex_match(said[0], std::regex(".*: 1 bundle, \\d+ (bytes|KB), in use"))) << said[0];
            // The next start finds nothing newer.
            Run again = Start(run);
            // The same run folder is used again, so v2 now comes from what the first start
            // downloaded.
            EXPECT_EQ(again.lines, std::vector<std::string>{"v2"}) << again.err;
            EXPECT_EQ(LinesWith(again.err, "content update"),
                      std::vector<std::string>{"content update: nothing new, the server offers the catalog in use (" +
                                               goodHash + ")"});
            EXPECT_TRUE(replacing(again.err)) << again.err;
            // Going back as the line says, with the server no longer named.
            fs::remove_all(run / "ContentCache");
            // The file already exists in the client, and without overwrite_existing the copy would
            // fail.
            fs::copy_file(QORO_SOURCE_DIR "/content/demo/settings.json", client / "settings.json",
                          fs::copy_options::overwrite_existing);
            Run local = Start(run);
            EXPECT_EQ(local.lines, std::vector<std::string>{"v1"}) << local.err;
            // With the cache gone and no server named, v1 runs again and the console must not
            // mention a downloaded catalog at all.
            EXPECT_EQ(LinesWith(local.err, "downloaded catalog"), std::vector<std::string>{}) << local.err;
        }
    }

    // No server to ask.
    int deadPort = 0;
    {
        // The server is gone at the end of this block, which leaves a port number that was just in
        // use and that nobody should answer on.
        FolderServer gone(dir);
        deadPort = gone.port();
    }
    NameContentServer(client, deadPort);
    Run r = Start(dir / "run_unreachable");
    EXPECT_EQ(r.lines, std::vector<std::string>{"v1"}) << r.err;
    std::vector<std::string> said = LinesWith(r.err, "content update");
    ASSERT_EQ(said.size(), 1u) << r.err;
    // The network error in the middle depends on the system, so the line is checked at its two
    // ends.
    EXPECT_EQ(said[0].rfind("[Warning] content update: none used, catalog check: ", 0), 0u) << said[0];
    EXPECT_TRUE(said[0].ends_with("; the catalog in use stays")) << said[0];
}
