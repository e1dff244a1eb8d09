/*
 * Builds zip packages on the spot, runs the qoro binary on them through the shell and judges it
 * from outside: by its exit status, console output, run directory and log, and by what an HTTP
 * server inside the test process receives. The exit statuses tell the outcomes apart: 2 for a
 * refused command line, 3 for a start that failed, 4 for a run ended by its frame limit. Runs are
 * synchronous, so whatever a run wrote or uploaded can be checked as soon as its status is back.
 * Runs that share a run directory build on each other, so the order of steps within a test
 * matters.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QoroChild.h"
#include "platform/codec/ZipWriter.h"

namespace fs = std::filesystem;

namespace {

// The shell splits `args` at spaces, so paths in it must hold none. `output` is truncated by each
// run and takes both standard output and standard error. The answer is -1 when the command did not
// exit normally.
int RunQoro(const std::string& args, const std::string& output = "/dev/null") {
    int status = std::system((std::string(QORO_BIN) + " " + args + " >" + output + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts only lines equal to `line` as a whole; a missing file counts as 0.
int CountLines(const fs::path& p, const std::string& line) {
    std::ifstream in(p);
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l == line;
    return n;
}

// A package as an installed build has it: the content under "assets/", beside
// entries of the program's own.
void WritePackage(const fs::path& zipPath, const fs::path& content) {
    platform::ZipWriter zip;
    zip.Add("lib/libgame.so", "native code");
    // An empty `content` leaves the package a valid archive with nothing under "assets/".
    if (!content.empty())
        for (const auto& e : fs::recursive_directory_iterator(content))
            if (e.is_regular_file())
                zip.Add("assets/" + fs::relative(e.path(), content).generic_string(), ReadAll(e.path()));
    auto bytes = zip.Finish();
    // ASSERT_TRUE leaves only this function, and compiles only because it returns void; the caller
    // runs on.
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    // The temporary stream closes at the end of the statement, so the package is on disk before a
    // run opens it. An older package at the same path is replaced.
    std::ofstream(zipPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
}

// A copy of the demo content whose scripts fail at start, with `settings`
// as its settings.json.
fs::path FailingContent(const fs::path& dir, const std::string& settings) {
    fs::copy(QORO_SOURCE_DIR "/content/demo", dir, fs::copy_options::recursive);
    fs::remove_all(dir / "scripts");  // the failing archive is the only script source
    platform::ZipWriter zip;
    zip.Add("app/main.lua", "error('boom')");
    auto bytes = zip.Finish();
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(bytes.ok());
    fs::create_directories(dir / "gen");  // the folder's own archive wins over its scripts/
    std::ofstream(dir / "gen" / "main.zip", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    std::ofstream(dir / "settings.json", std::ios::trunc) << settings;
    return dir;
}

// A log server on 127.0.0.1 keeping the multipart file part of each upload.
class LogServer {
  public:
    struct Upload {
        std::string path, field, fileName;
        size_t bytes = 0;
    };
    LogServer() {
        server.set_keep_alive_max_count(1);
        // Takes a POST to any path and records it before the answer goes out. It runs on the
        // server's own threads, hence the lock shared with Uploads(). A request without a "file"
        // part is still recorded, with empty names and 0 bytes.
        server.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Upload u{req.path, {}, {}, 0};
            if (req.has_file("file")) {
                auto f = req.get_file_value("file");
                u.field = f.name;
                u.fileName = f.filename;
                u.bytes = f.content.size();
            }
            std::lock_guard<std::mutex> g(m);
            uploads.push_back(u);
            res.set_content("stored", "text/plain");
        });
        // Binding comes before the thread starts, so `port` is set by the time Url() can be
        // called.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    // listen_after_bind() returns only after stop(), so joining first would wait forever.
    ~LogServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Answers a copy, which stays valid while further uploads arrive.
    std::vector<Upload> Uploads() {
        std::lock_guard<std::mutex> g(m);
        return uploads;
    }

  private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex m;
    std::vector<Upload> uploads;
};

class PackagedContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = qoro_test::TestFolder("packaged");
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

}  // namespace

TEST_F(PackagedContentTest, TheFirstRunUnpacksAndLaterRunsStartFromTheUnpackedCopy) {
    fs::path package = root / "game.zip", run = root / "run", log = run / "Log" / "log";
    WritePackage(package, QORO_SOURCE_DIR "/content/demo");
    const std::string args = "--package " + package.string() + " --run-dir " + run.string() + " --frames 10";

    // The frame limit ends a run that started: the content loaded from the run directory.
    ASSERT_EQ(RunQoro(args), 4);
    EXPECT_EQ(ReadAll(run / "settings.json"), ReadAll(QORO_SOURCE_DIR "/content/demo/settings.json"));
    // Only entries under "assets/" are unpacked, without that prefix; lib/libgame.so stays in the
    // package.
    EXPECT_FALSE(fs::exists(run / "lib"));
    EXPECT_NE(ReadAll(run / "done").find("\"versionCode\""), std::string::npos);
    EXPECT_EQ(CountLines(log, "start unzip"), 1);
    EXPECT_EQ(CountLines(log, "Resunzip done"), 1);
    EXPECT_EQ(CountLines(log, "unpacking " + package.string() + " done"), 1);

    // The marker holds this version and this package's digest: nothing is
    // copied again, so a file taken from the copy stays away, and the console
    // says why.
    ASSERT_TRUE(fs::remove(run / "README"));
    // Unlike the log, which grows over the runs, this file holds the latest run alone: log counts
    // below are totals, counts in `out` are per run.
    fs::path out = root / "out.txt";
    ASSERT_EQ(RunQoro(args, out.string()), 4);
    EXPECT_EQ(CountLines(log, "start unzip"), 1);
    // This line is logged by a start that skips the copying too, so it reaches 2 while "start
    // unzip" stays at 1.
    EXPECT_EQ(CountLines(log, "unpacking " + package.string() + " done"), 2);
    EXPECT_FALSE(fs::exists(run / "README"));
    EXPECT_EQ(CountLines(log, "App shutDown"), 2);
    EXPECT_EQ(CountLines(out, "qoro: " + package.string() + " not unpacked again: version 1.0.0 of this package is "
                                  "unpacked already"),
              1)
        << ReadAll(out);

    // A package rebuilt under the same version is copied again.
    fs::path changed = root / "changed";
    fs::copy(QORO_SOURCE_DIR "/content/demo", changed, fs::copy_options::recursive);
    std::ofstream(changed / "README", std::ios::trunc) << "rebuilt";
    // Written to the same path, so `args` still fits and only the package's bytes differ.
    WritePackage(package, changed);
    ASSERT_EQ(RunQoro(args, out.string()), 4);
    EXPECT_EQ(CountLines(log, "start unzip"), 2);
    EXPECT_EQ(ReadAll(run / "README"), "rebuilt");
    EXPECT_EQ(CountLines(out, "qoro: unpacking " + package.string() +
                                  ": the package changed since version 1.0.0 was unpacked"),
              1)
        << ReadAll(out);
}

TEST_F(PackagedContentTest, APackageWithoutContentStopsTheStartWithItsReason) {
    fs::path package = root / "empty.zip", run = root / "run", out = root / "out.txt";
    WritePackage(package, {});
    EXPECT_EQ(RunQoro("--package " + package.string() + " --run-dir " + run.string() + " --frames 10",
                      out.string()),
              3);
    EXPECT_NE(ReadAll(out).find("the package " + package.string() + " could not be unpacked"),
              std::string::npos)
        << ReadAll(out);
    // A marker left here would make a later start take the failed copy for a complete one.
    EXPECT_FALSE(fs::exists(run / "done"));
    EXPECT_EQ(CountLines(run / "Log" / "log", "unpacking " + package.string() + " failed"), 1);
}

TEST_F(PackagedContentTest, ContentAndPackageAreAlternatives) {
    fs::path package = root / "game.zip", out = root / "out.txt";
    WritePackage(package, {});
    struct Case {
        // `named` is text the refusal must contain, so that each case fails for its own reason.
        std::string args, named;
    };
    const std::string demo = QORO_SOURCE_DIR "/content/demo";
    for (const Case& c :
         {Case{"--content " + demo + " --package " + package.string(), "excludes"},
          Case{"--package " + (root / "missing.zip").string(), "missing.zip"},
          Case{"--package " + root.string(), root.string()}, Case{"--frames 1", "--package"}}) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunQoro(c.args, out.string()), 2);
        EXPECT_NE(ReadAll(out).find(c.named), std::string::npos) << ReadAll(out);
    }
}

TEST_F(PackagedContentTest, AnErrorUploadsTheLogToTheServerTheSettingsOrTheCommandLineName) {
    LogServer srv;
    // The settings replace the demo's settings.json whole, so each case has to bring the catalog
    // entry along.
    const std::string catalog =
        R"("catalogLocations": [ { "id": "MainCatalog", "internalId": "catalog.json" } ])";
    struct Case {
        const char* what;
        // An empty `path` means that no upload is expected.
        std::string settings, options, path, fileEnd;
    };
    const Case cases[] = {
        {"the content's settings",
         "{ " + catalog + R"(, "logServer": ")" + srv.Url("/from-settings") + R"(", "deviceId": "dev-7" })",
         "", "/from-settings", "]dev-7.zip"},
        {"the command line over the settings",
         "{ " + catalog + R"(, "logServer": ")" + srv.Url("/from-settings") + R"(" })",
         " --log-server " + srv.Url("/from-option") + " --device-id cli-id", "/from-option", "]cli-id.zip"},
        {"no server named", "{ " + catalog + " }", "", "", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = root / std::to_string(n++), package = dir / "game.zip";
        // FailingContent copies into a folder whose parent must exist already.
        fs::create_directories(dir);
        WritePackage(package, FailingContent(dir / "content", c.settings));
        // The cases share one server, so each compares with the count before its own run: 0 to 1,
        // 1 to 2, then 2 unchanged.
        size_t before = srv.Uploads().size();
        // The scripts cannot start: the run ends at once, after the upload.
        EXPECT_EQ(
            RunQoro("--package " + package.string() + " --run-dir " + (dir / "run").string() + c.options), 3);
        std::vector<LogServer::Upload> uploads = srv.Uploads();
        if (c.path.empty()) {
            EXPECT_EQ(uploads.size(), before);
            continue;
        }
        // Stops the test before back() could be called on an empty list.
        ASSERT_EQ(uploads.size(), before + 1);
        const LogServer::Upload& u = uploads.back();
        EXPECT_EQ(u.path, c.path);
        EXPECT_EQ(u.field, "file");
        EXPECT_EQ(u.fileName.rfind("enter/[", 0), 0u) << u.fileName;
        // substr(1) drops the leading bracket of `fileEnd`: "]dev-7.zip" gives the ending
        // "[LinuxPlayer]dev-7.zip".
        EXPECT_TRUE(u.fileName.ends_with("[LinuxPlayer]" + c.fileEnd.substr(1))) << u.fileName;
        EXPECT_GT(u.bytes, 0u);
    }
}
