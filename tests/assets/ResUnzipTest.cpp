#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "assets/RemoteContent.h"
#include "assets/ResUnzip.h"
#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "platform/codec/Hash.h"
#include "platform/codec/ZipWriter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace fs = std::filesystem;
using platform::Application;

namespace {

struct ResUnzipTest : ::testing::Test {
    struct Capture : ILogger {
        std::mutex lock;
        std::vector<std::string> lines;
        void Log(const std::string& m, const std::string&, LogType) override {
            std::lock_guard<std::mutex> g(lock);
            lines.push_back(m);
        }
        void Release() override {}
        int Count(const std::string& prefix) {
            std::lock_guard<std::mutex> g(lock);
            return int(
                std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.rfind(prefix, 0) == 0; }));
        }
    };

    RemoteContent dirs{"unzip"};
    fs::path run = dirs.root / "run";
    fs::path package = dirs.root / "package.apk";
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
    platform::Behaviour* owner = platform::GameObject::Create("App")->AddComponent<platform::Behaviour>();
    Capture log;
    ResUnzip& unzip = ResUnzip::Instance();
    std::vector<bool> results;

    void SetUp() override {
        EzDebug::SetLogger(&log);
        fs::create_directories(run);
        FileUtility::SetDirRoot2Path(run.string());
        Application::set_dataPath(package.string());
        Application::set_version("1.2.3");
    }
    void TearDown() override {
        unzip.ResetForTests();
        engine.reset();
        EzDebug::SetLogger(nullptr);
        FileUtility::ResetForTests();
        Application::Reset();
    }
    static void Package(const fs::path& p, const std::vector<std::string>& names) {
        platform::ZipWriter w;
        for (const std::string& n : names) {
            if (n.back() == '/')
                w.AddDirectory(n);
            else
                w.Add(n, "data of " + n);
        }
        auto bytes = w.Finish().value();
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Frames until the run has reported; its threads take real time.
    void Wait() {
        owner->StartCoroutine(unzip.WaitFor([this](bool ok) { results.push_back(ok); }));
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (results.empty() && std::chrono::steady_clock::now() < until) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int i = 0; i < 3; ++i) engine->Step();  // nothing more arrives
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(ResUnzipTest, CopiesThePackagesAssetsOncePerVersion) {
    Package(package, {"assets/conf/a.txt", "assets/bin/Data/x", "assets/dir/", "assets/b.txt", "lib/other.so",
                      "assets/binary.dat"});
    unzip.ReleaseApkRes();
    Wait();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Read(run / "conf/a.txt"), "data of assets/conf/a.txt");
    EXPECT_TRUE(fs::exists(run / "b.txt"));
    EXPECT_FALSE(fs::exists(run / "bin"));
    EXPECT_FALSE(fs::exists(run / "binary.dat"));  // every name starting "bin" stays in the package
    EXPECT_FALSE(fs::exists(run / "lib"));
    EXPECT_FALSE(fs::exists(run / "dir"));
    // The marker names the version and the package it was copied from.
    const std::string zip = Read(package);
    const std::string digest =
        platform::Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(zip.data()), zip.size()));
    EXPECT_EQ(Read(run / "done"), R"({"versionCode":"1.2.3","digest":")" + digest + R"("})");
    EXPECT_EQ(unzip.GetProgress(), 1.0f);
    EXPECT_EQ(log.Count("write thread "), 2);

    // The marker matches: success on the first check, without a thread.
    unzip.ResetForTests();
    results.clear();
    fs::remove(run / "b.txt");
    unzip.ReleaseApkRes();
    EXPECT_TRUE(unzip.IsDone());
    owner->StartCoroutine(unzip.WaitFor([this](bool ok) { results.push_back(ok); }));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(log.Count("start unzip"), 1);

    // Another version copies again and rewrites the marker.
    unzip.ResetForTests();
    results.clear();
    Application::set_version("1.3.0");
    unzip.ReleaseApkRes();
    Wait();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(fs::exists(run / "b.txt"));
    EXPECT_EQ(Read(run / "done"), R"({"versionCode":"1.3.0","digest":")" + digest + R"("})");

    // A marker nested past the parser's limit is no marker: copy again, no crash.
    unzip.ResetForTests();
    results.clear();
    fs::remove(run / "b.txt");
    std::ofstream(run / "done", std::ios::trunc)
        << "{\"versionCode\":\"1.3.0\",\"x\":" << std::string(104000, '[') << std::string(104000, ']') << "}";
    unzip.ReleaseApkRes();
    Wait();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(fs::exists(run / "b.txt"));
    EXPECT_EQ(Read(run / "done"), R"({"versionCode":"1.3.0","digest":")" + digest + R"("})");
}

TEST_F(ResUnzipTest, WritersAreAsManyAsEntriesUpToFour) {
    for (int files : {1, 3, 9}) {
        std::vector<std::string> names;
        for (int i = 0; i < files; ++i) names.push_back("f" + std::to_string(i) + ".txt");
        fs::path zip = dirs.root / ("any" + std::to_string(files) + ".zip");
        Package(zip, names);
        fs::path into = dirs.root / ("into" + std::to_string(files));
        unzip.ResetForTests();
        results.clear();
        int before = log.Count("write thread ");
        unzip.Unzip(zip.string(), into.string(), nullptr);
        Wait();
        EXPECT_EQ(results, std::vector<bool>{true}) << files;
        EXPECT_EQ(log.Count("write thread ") - before, std::min(files, 4)) << files;
        EXPECT_TRUE(fs::exists(into / ("f" + std::to_string(files - 1) + ".txt")));
        EXPECT_FALSE(fs::exists(run / "done"));  // only the package's run writes the marker
    }
}

TEST_F(ResUnzipTest, AFailedRunReportsFalseOnceAndWritesNoMarker) {
    struct Case {
        const char* what;
        std::vector<std::string> names;  // none: no package at all
    } cases[] = {
        {"no package", {}},
        {"nothing under assets/", {"assets/bin/Data/x", "lib/a.so"}},
        {"an entry that leaves the folder", {"assets/ok.txt", "assets/../evil.txt"}},
        // Two writers would copy into one file at once.
        {"two spellings of one file", {"assets/d//f.bin", "assets/./d/f.bin"}},
        {"the same file under and beside ./", {"./assets/d/f.bin", "assets/d/f.bin"}},
    };
    for (const Case& c : cases) {
        fs::remove(package);
        if (!c.names.empty()) Package(package, c.names);
        unzip.ResetForTests();
        results.clear();
        unzip.ReleaseApkRes();
        Wait();
        owner->StartCoroutine(unzip.WaitFor(nullptr));  // a later wait has nothing to report
        engine->Step();
        EXPECT_EQ(results, std::vector<bool>{false}) << c.what;
        EXPECT_FALSE(fs::exists(run / "done")) << c.what;
        EXPECT_FALSE(fs::exists(dirs.root / "evil.txt")) << c.what;
        EXPECT_FALSE(fs::exists(run / "d/f.bin")) << c.what;
    }
}

TEST_F(ResUnzipTest, NamesAreNormalisedAndFilesMovedIntoPlaceWhole) {
    Package(package, {"./assets/conf//a.txt", "assets\\b.txt"});
    std::ofstream(run / "b.txt") << "an older and longer file";
    unzip.ReleaseApkRes();
    Wait();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Read(run / "conf/a.txt"), "data of ./assets/conf//a.txt");
    EXPECT_EQ(Read(run / "b.txt"), "data of assets\\b.txt");
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(run))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), run).string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"b.txt", "conf/a.txt", "done"}));
}

// The listing weighs 0.3 and the entries handed to writers 0.7, counted when
// handed out, not when written. Each of the first four entries is held in
// its writer by a pipe at the file's temporary name, which blocks the
// writer's open until the test reads from it.
TEST_F(ResUnzipTest, ProgressWeighsTheListingAndTheEntriesHandedOut) {
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) names.push_back("f" + std::to_string(i) + ".txt");
    fs::path zip = dirs.root / "eight.zip";
    Package(zip, names);
    fs::path into = dirs.root / "into";
    fs::create_directories(into);
    struct Pipes {
        std::vector<fs::path> paths;
        std::vector<int> fds;
        ResUnzip& unzip;
        // Lets every held writer go on; the read ends stay open until the
        // run ends, so no writer ever writes into a closed pipe.
        void Release() {
            if (!fds.empty()) return;
            for (const fs::path& p : paths) fds.push_back(::open(p.c_str(), O_RDONLY | O_NONBLOCK));
        }
        ~Pipes() {
            Release();
            for (int i = 0; i < 30000 && !unzip.IsDone(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (int fd : fds)
                if (fd >= 0) ::close(fd);
        }
    } pipes{{}, {}, unzip};
    for (int i = 0; i < 4; ++i) {
        pipes.paths.push_back(into / (names[static_cast<size_t>(i)] + ".unzip-part"));
        ASSERT_EQ(::mkfifo(pipes.paths.back().c_str(), 0600), 0);
    }

    unzip.Unzip(zip.string(), into.string(), nullptr);
    // The listing is complete and four of the eight entries are handed out.
    const float held = 0.3f + 0.7f * 4 / 8;
    for (int i = 0; i < 10000 && unzip.GetProgress() < held; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FLOAT_EQ(unzip.GetProgress(), held);
    EXPECT_FALSE(unzip.IsDone());

    pipes.Release();
    Wait();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(unzip.GetProgress(), 1.0f);
    EXPECT_EQ(Read(into / "f7.txt"), "data of f7.txt");
}
