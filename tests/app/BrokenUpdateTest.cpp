// qoro on a content update whose hashes match but whose content cannot start
// the scripts: the start falls back to the content before it, later starts do
// not take that update again, and a different update is still taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ContentPublisher.h"
#include "FolderServer.h"
#include "QoroChild.h"
#include "framework/FileUtility.h"
#include "platform/codec/ZipWriter.h"

namespace fs = std::filesystem;
using namespace qoro_test;

namespace {

// Builds the archive in memory and returns its bytes as a string, the form that ReplaceBundle both
// writes and hashes.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
    platform::ZipWriter zip;
    for (const auto& [name, bytes] : entries) zip.Add(name, bytes);
    auto bytes = zip.Finish();
    return {bytes->begin(), bytes->end()};
}

// Changes the first match only. A missing `from` fails the test but ends just this function, so
// the caller goes on with the text unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The folder `client` plays the installed content, whose script prints v1. Updates are changed
// copies of it, and each start runs the real program on it with a run folder that carries the
// cache from one start to the next.
struct BrokenUpdateTest : ::testing::Test {
    fs::path dir = qoro_test::TestFolder("brokenupdate");
    fs::path client = dir / "client";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_FALSE(DemoWithMain(client, QuittingMain("v1")).empty());
        WriteAll(client / "catalog.hash", Sha(ReadAll(client / "catalog.json")));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Has to be called again for each new server, before the start that should reach it, because
    // the port is stored in the client's content.
    void NameServer(int port) { NameContentServer(client, port); }

    // An update with the scripts of `version` in the remote bundle "logic";
    // `edit` changes the content before it is published.
    fs::path Publish(const std::string& name, const std::string& version,
                     const std::function<void(const fs::path&)>& edit = {}) {
        // `name` keeps the folders of the updates apart, so it must be unique within a test.
        fs::path next = dir / ("next_" + name), server = dir / ("server_" + name);
        fs::copy(client, next, fs::copy_options::recursive);
        WriteAll(next / "gen" / "main.zip", ScriptArchive(QuittingMain(version)));
        std::vector<uint8_t> config = {'{', '}'};
        EXPECT_TRUE(FileUtility::SaveBytesToPath(config, (next / "gen" / "appcfg.bytes").string(), true));
        // Runs before publishing, so that the published files are made from the edited content.
        if (edit) edit(next);
        PublishContent(next, server, {"logic"});
        return server;
    }
    // Changes the published catalog and gives it its new hash, as a server would.
    static void EditCatalog(const fs::path& server, const std::function<void(std::string&)>& edit) {
        std::string catalog = ReadAll(server / "catalog.json");
        edit(catalog);
        WriteAll(server / "catalog.json", catalog);
        // Without the new hash the edited catalog would no longer match catalog.hash, and a start
        // would not get as far as the broken content.
        WriteAll(server / "catalog.hash", Sha(catalog));
    }
    // Puts other bytes in the bundle "logic", with the catalog naming their hash and size.
    static void ReplaceBundle(const fs::path& server, const std::string& bytes) {
        // The old bytes are read before they are overwritten: their hash and size are the texts to
        // look for in the catalog.
        std::string old = ReadAll(server / "bundles" / "logic.zip");
        WriteAll(server / "bundles" / "logic.zip", bytes);
        EditCatalog(server, [&](std::string& catalog) {
            Replace(catalog, Sha(old), Sha(bytes));
            Replace(catalog, std::to_string(old.size()), std::to_string(bytes.size()));
        });
    }

    struct Run {
        int status = 0;
        std::vector<std::string> lines;  // standard output
        std::string err;                 // standard error
    };
    Run Start(const fs::path& run) {
        fs::path err = dir / "err.txt";
        // All starts share this file name, so the text of the previous start is removed first.
        fs::remove(err);
        Child qoro = Spawn({"--content", client.string(), "--run-dir", run.string(), "--frames", "100000"}, err);
        Run r;
        r.status = qoro.Wait(&r.lines);
        r.err = ReadAll(err);
        return r;
    }
    static std::vector<std::string> Bundles(const fs::path& run) {
        std::vector<std::string> out;
        std::error_code ec;
        // With `ec` a missing cache folder gives an empty list instead of an exception.
        for (const auto& f : fs::directory_iterator(run / "ContentCache", ec))
            if (f.path().extension() == ".bundle") out.push_back(f.path().filename().string());
        return out;
    }
};

// Comparing all the lines, not searching them, also shows that no other version's script printed
// anything before the fallback.
void ExpectRan(const std::string& version, const BrokenUpdateTest::Run& r) {
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << Describe(r.status) << "\n" << r.err;
    EXPECT_EQ(r.lines, std::vector<std::string>{version}) << r.err;
}

}  // namespace

TEST_F(BrokenUpdateTest, AnUpdateThatCannotStartFallsBackAndIsNotTakenAgain) {
    // `editContent` works on the copy before it is published, `editServer` on the published files.
    // An empty function means no edit at that stage.
    struct Case {
        std::string name;
        std::function<void(const fs::path& next)> editContent;
        std::function<void(const fs::path& server)> editServer;
    };
    const Case cases[] = {
        {"notazip", {}, [](const fs::path& s) { ReplaceBundle(s, std::string(4096, 'x')); }},
        {"nomainzip", {},
         [](const fs::path& s) { ReplaceBundle(s, Zip({{"gen/appcfg.bytes", "{}"}, {"gen/other.zip", "x"}})); }},
        {"nomainentry",
         [](const fs::path& next) {
             std::string catalog = ReadAll(next / "catalog.json");
             size_t at = catalog.find("{\"key\": \"logic/main\"");
             ASSERT_NE(at, std::string::npos);
             // Removes the entry through its line end: found at 200 with the newline at 290, it
             // erases 290 + 1 - 200 = 91 characters. This relies on the catalog keeping each entry
             // on one line.
             catalog.erase(at, catalog.find('\n', at) + 1 - at);
             WriteAll(next / "catalog.json", catalog);
         },
         {}},
        {"pathleaves", {},
         [](const fs::path& s) {
             EditCatalog(s, [](std::string& c) { Replace(c, "\"gen/main.zip\"", "\"../gen/main.zip\""); });
         }},
    };
    // Shared by all cases as the different update that must still be taken after a refusal.
    const fs::path good = Publish("good", "v2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The broken update also carries the v2 script, so a printed v1 can only come from the
        // installed content.
        fs::path broken = Publish(c.name, "v2", c.editContent);
        if (c.editServer) c.editServer(broken);
        // A run folder per case keeps one case's cache and remembered refusal out of the next.
        fs::path run = dir / ("run_" + c.name);
        {
            FolderServer server(broken);
            NameServer(server.port());
            Run first = Start(run);
            ExpectRan("v1", first);
            EXPECT_NE(first.err.find("could not start"), std::string::npos) << first.err;
            EXPECT_NE(first.err.find("falling back to the installed catalog"), std::string::npos) << first.err;
            EXPECT_FALSE(fs::exists(run / "ContentCache" / "catalog.current"));
            EXPECT_EQ(Bundles(run), std::vector<std::string>{}) << "the refused update's bundles stay";

            Run again = Start(run);
            ExpectRan("v1", again);
            // The refusal outlives the process: the second start reports it and skips the update,
            // so there is nothing to fall back from.
            EXPECT_NE(again.err.find("it is not taken again"), std::string::npos) << again.err;
            EXPECT_EQ(again.err.find("falling back"), std::string::npos) << again.err;
        }
        ExpectRan("v1", Start(run));  // the server is gone
        FolderServer server(good);
        // The client still names the first server's port until this call.
        NameServer(server.port());
        ExpectRan("v2", Start(run));
        EXPECT_TRUE(fs::exists(run / "ContentCache" / "catalog.current"));
    }
}
