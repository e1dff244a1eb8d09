/*
 * Runs ResUnzip on real archives in a scratch folder and checks the unpacked tree, the reported
 * result, the log and the progress. ReleaseApkRes copies the `assets/` part of the application's
 * package into the run folder and writes a `done` marker, while Unzip unpacks a given archive into
 * a given folder. The work is done on threads, so a test starts a run and then calls Wait, which
 * steps the engine until a coroutine delivers the result. ResUnzip is a singleton: a further run
 * within one test needs ResetForTests and an empty `results` first, or Wait would stop at the
 * previous answer.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "assets/RemoteContent.h"
#include "assets/ResUnzip.h"
#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "platform/codec/Hash.h"
#include "platform/codec/ZipIndex.h"
#include "platform/codec/ZipWriter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace fs = std::filesystem;
using platform::Application;

namespace {

struct ResUnzipTest : ::testing::Test {
    // Keeps the message texts so that tests can count them. The lock is there because the unzip
    // threads may log while the test thread counts.
    struct Capture : ILogger {
        std::mutex lock;
        std::vector<std::string> lines;
        void Log(const std::string& m, const std::string&, LogType) override {
            std::lock_guard<std::mutex> g(lock);
            lines.push_back(m);
        }
        // Nothing to free: the capture is a member of the fixture.
        void Release() override {}
        int Count(const std::string& prefix) {
            std::lock_guard<std::mutex> g(lock);
            // rfind with position 0 can match only at the start of the line, which makes this a
            // prefix test.
            return int(
                std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.rfind(prefix, 0) == 0; }));
        }
    };

    // Members are initialised in the order they are declared: `run` and `package` need `dirs`, and
    // the engine has to exist before `owner` is created in it.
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
        // EzDebug holds a plain pointer to `log`, which dies with the fixture, so it has to be
        // detached here.
        EzDebug::SetLogger(nullptr);
        FileUtility::ResetForTests();
        Application::Reset();
    }
    // A name ending in "/" becomes a folder entry. Other entries hold "data of " and their name
    // exactly as given, so the content of an unpacked file tells which entry it came from. Names
    // must not be empty, since back() is called on them.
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
        // A run that does not report within ten seconds leaves `results` empty, so the caller's
        // comparison fails instead of the test hanging.
        owner->StartCoroutine(unzip.WaitFor([this](bool ok) { results.push_back(ok); }));
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (results.empty() && std::chrono::steady_clock::now() < until) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int i = 0; i < 3; ++i) engine->Step();  // nothing more arrives
    }
    // A file that is missing or cannot be opened reads as an empty string.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(ResUnzipTest, CopiesThePackagesAssetsOncePerVersion) {
    // The prefix "assets/" is cut off, so "assets/conf/a.txt" lands in conf/a.txt below the run
    // folder. What lies outside the prefix, such as lib/other.so, is not copied.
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
    EXPECT_TRUE(fs::is_directory(run / "dir"));  // an empty folder of the package
    // The marker names the version and the package it was copied from.
    const std::string zip = Read(package);
    // Taken over the bytes of the whole package file, not over the entries that were copied.
    const std::string digest =
        platform::Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(zip.data()), zip.size()));
    EXPECT_EQ(Read(run / "done"), R"({"versionCode":"1.2.3","digest":")" + digest + R"("})");
    EXPECT_EQ(unzip.GetProgress(), 1.0f);
    // Two files are copied, conf/a.txt and b.txt, and the empty folder adds no writer.
    EXPECT_EQ(log.Count("write thread "), 2);

    // The marker matches: success on the first check, without a thread.
    unzip.ResetForTests();
    results.clear();
    // Removed so that its return after the run for version 1.3.0 proves that files were really
    // copied again.
    fs::remove(run / "b.txt");
    unzip.ReleaseApkRes();
    EXPECT_TRUE(unzip.IsDone());
    owner->StartCoroutine(unzip.WaitFor([this](bool ok) { results.push_back(ok); }));
    // No frame has been stepped since the reset: WaitFor reports during StartCoroutine when the
    // run is already done.
    EXPECT_EQ(results, std::vector<bool>{true});
    // The log is not cleared by the reset, so the one line is from the first run and this run has
    // added none.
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
    // The brackets are balanced, 104000 of each, so it is the depth that the parser has to refuse.
    std::ofstream(run / "done", std::ios::trunc)
        << "{\"versionCode\":\"1.3.0\",\"x\":" << std::string(104000, '[') << std::string(104000, ']') << "}";
    unzip.ReleaseApkRes();
    Wait();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(fs::exists(run / "b.txt"));
    EXPECT_EQ(Read(run / "done"), R"({"versionCode":"1.3.0","digest":")" + digest + R"("})");
}

TEST_F(ResUnzipTest, WritersAreAsManyAsEntriesUpToFour) {
    // One count below the limit of four, one just under it and one above it give 1, 3 and 4
    // writers.
    for (int files : {1, 3, 9}) {
        std::vector<std::string> names;
        for (int i = 0; i < files; ++i) names.push_back("f" + std::to_string(i) + ".txt");
        fs::path zip = dirs.root / ("any" + std::to_string(files) + ".zip");
        Package(zip, names);
        fs::path into = dirs.root / ("into" + std::to_string(files));
        unzip.ResetForTests();
        results.clear();
        // The log grows over the rounds, so a run's writers are the difference: the round with
        // nine files starts at 1 + 3 = 4 lines and must end at 8.
        int before = log.Count("write thread ");
        // The target folder does not exist yet, so the run has to create it.
        unzip.Unzip(zip.string(), into.string(), nullptr);
        Wait();
        EXPECT_EQ(results, std::vector<bool>{true}) << files;
        EXPECT_EQ(log.Count("write thread ") - before, std::min(files, 4)) << files;
        EXPECT_TRUE(fs::exists(into / ("f" + std::to_string(files - 1) + ".txt")));
        EXPECT_FALSE(fs::exists(run / "done"));  // only the package's run writes the marker
    }
}

TEST_F(ResUnzipTest, AFailedRunReportsFalseOnceAndWritesNoMarker) {
    // The last two cases hold two names each that come to the same target once "./" and double
    // slashes are resolved: both are d/f.bin. Such a clash fails the run as a whole, and neither
    // copy may appear.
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
        // Makes sure that a case without names runs without a package, wherever it stands in the
        // table.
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
        // Where "assets/../evil.txt" would land: without its prefix it is "../evil.txt", one level
        // above the run folder.
        EXPECT_FALSE(fs::exists(dirs.root / "evil.txt")) << c.what;
        EXPECT_FALSE(fs::exists(run / "d/f.bin")) << c.what;
    }
}

TEST_F(ResUnzipTest, NamesAreNormalisedAndFilesMovedIntoPlaceWhole) {
    // The first name has a leading "./" and a double slash, the second a backslash as separator.
    // They must end up as conf/a.txt and b.txt.
    Package(package, {"./assets/conf//a.txt", "assets\\b.txt"});
    // This text has 24 characters and the new one 20, so writing over the old file without
    // truncating it would leave four old characters at the end.
    std::ofstream(run / "b.txt") << "an older and longer file";
    unzip.ReleaseApkRes();
    Wait();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Read(run / "conf/a.txt"), "data of ./assets/conf//a.txt");
    EXPECT_EQ(Read(run / "b.txt"), "data of assets\\b.txt");
    std::vector<std::string> files;
    // The whole tree is listed, so a temporary file left behind by the move would show up. Sorting
    // is needed because the iteration order is unspecified.
    for (const auto& e : fs::recursive_directory_iterator(run))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), run).string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"b.txt", "conf/a.txt", "done"}));
}

// The listing weighs 0.3 and the entries handed to writers 0.7, counted when
// handed out, not when written. Each entry is a folder of its own, so a batch
// holds one, and the four writers are held once each has taken one.
TEST_F(ResUnzipTest, ProgressWeighsTheListingAndTheEntriesHandedOut) {
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) names.push_back("d" + std::to_string(i) + "/f.txt");
    fs::path zip = dirs.root / "eight.zip";
    Package(zip, names);
    fs::path into = dirs.root / "into";
    fs::create_directories(into);
    std::mutex m;
    std::condition_variable cv;
    // `taken` and `go` are shared with the writer threads and are touched only under `m`.
    int taken = 0;
    bool go = false;
    // Runs on a writer thread after it has taken a batch. The first four calls count themselves,
    // wake the test and block until `go`; later calls pass straight through, so the remaining
    // entries flow once the writers are released.
    ResUnzip::SetBatchTakenHookForTests([&] {
        std::unique_lock lock(m);
        if (++taken > ResUnzip::MAX_WRITE_THREAD_COUNT) return;
        cv.notify_all();
        cv.wait(lock, [&] { return go; });
    });
    // The hook captures locals by reference. This is declared after them and so destroyed before
    // them, which removes the hook while they still exist.
    struct Unhook {
        ~Unhook() { ResUnzip::SetBatchTakenHookForTests({}); }
    } unhook;
    auto release = [&] {
        // Setting the flag under the lock keeps a writer from missing the wake-up between testing
        // `go` and going to sleep.
        std::lock_guard lock(m);
        go = true;
        cv.notify_all();
    };

    unzip.Unzip(zip.string(), into.string(), nullptr);
    {
        std::unique_lock lock(m);
        // Bounded, so a writer that never takes a batch fails instead of hanging.
        cv.wait_for(lock, std::chrono::seconds(30), [&] { return taken >= ResUnzip::MAX_WRITE_THREAD_COUNT; });
    }
    // The listing is complete and four of the eight entries are handed out.
    EXPECT_FLOAT_EQ(unzip.GetProgress(), 0.3f + 0.7f * 4 / 8);
    // The progress is 0.3 + 0.35 = 0.65 here, and the run cannot finish while its writers sit in
    // the hook.
    EXPECT_FALSE(unzip.IsDone());

    // Has to come before Wait, which would otherwise step frames until its time limit with the
    // writers still blocked.
    release();
    Wait();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(unzip.GetProgress(), 1.0f);
    EXPECT_EQ(Read(into / "d7/f.txt"), "data of d7/f.txt");
}

namespace {

// Every folder and file below `root` by relative name, a folder as "/".
std::map<std::string, std::string> TreeOf(const fs::path& root) {
    // A sorted map makes two trees comparable whatever order the folders are read in. `root` must
    // exist, or the iterator throws.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[fs::relative(e.path(), root).generic_string()] =
            e.is_directory() ? "/" : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// Bytes that hardly compress but are the same on each call. The generator wraps at 32 bits and
// gives its top byte: from 7 the first state is 7 * 1664525 + 1013904223 = 1025555898, whose top
// byte is 61.
std::string Noise(size_t n) {
    std::string s(n, '\0');
    uint32_t x = 7;
    for (char& c : s) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    return s;
}

}  // namespace

TEST_F(ResUnzipTest, PackagesOfEachMakerUnpackToTheSameTree) {
    // Empty and tiny files, one that inflates in several pieces, one stored
    // (it does not compress), and empty folders at two depths.
    const fs::path src = dirs.root / "src";
    // The large text is 3 * 1048576 + 3 = 3145731 bytes long. Its different ending shows whether
    // the last piece was written, and in the right place.
    std::map<std::string, std::string> files = {
        {"empty.txt", ""},
        {"conf/a.json", "{\"a\": 1}"},
        {"big/text.lua", std::string(3 << 20, 'x') + "end"},
        {"big/noise.png", Noise(200000)},
    };
    for (const auto& [name, bytes] : files) {
        fs::create_directories((src / name).parent_path());
        std::ofstream(src / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    fs::create_directories(src / "hollow/deeper");
    fs::create_directories(src / "conf/none");
    // Read back from disk after the empty folders are made, so folders are part of what is
    // compared.
    const std::map<std::string, std::string> want = TreeOf(src);

    platform::ZipWriter w;
    // No folder entries are added for conf and big, so for this archive the unpacker has to create
    // those parents from the file names.
    for (const auto& [name, bytes] : files) w.Add(name, bytes);
    for (const char* d : {"hollow/", "hollow/deeper/", "conf/none/"}) w.AddDirectory(d);
    auto ours = w.Finish().value();
    std::ofstream(dirs.root / "writer.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(ours.data()), std::streamsize(ours.size()));

    // Of the options used below, -6 deflates, -0 stores and -fz forces Zip64 fields, so the same
    // tree is read through different record layouts.
    struct Maker {
        const char* zip;
        const char* how;  // an Info-ZIP command run in `src`, or none
    } makers[] = {
        {"writer.zip", nullptr},
        {"deflate.zip", "zip -q -6 -r ../deflate.zip ."},
        {"stored.zip", "zip -q -0 -r ../stored.zip ."},
        {"zip64.zip", "zip -q -6 -r -fz ../zip64.zip ."},
        // Written to a pipe: sizes and CRCs follow the data in descriptors.
        {"streamed.zip", "zip -q -6 -r - . > ../streamed.zip"},
    };
    for (const Maker& m : makers) {
        if (m.how) {
            // Needs the zip tool on the machine. The archives go to the parent folder, so that zip
            // does not find its own output in the tree it packs.
            std::string cmd = "cd '" + src.string() + "' && " + m.how;
            ASSERT_EQ(std::system(cmd.c_str()), 0) << m.how;
        }
        fs::path into = dirs.root / (std::string("into_") + m.zip);
        unzip.ResetForTests();
        results.clear();
        unzip.Unzip((dirs.root / m.zip).string(), into.string(), nullptr);
        Wait();
        EXPECT_EQ(results, std::vector<bool>{true}) << m.zip;
        EXPECT_EQ(TreeOf(into), want) << m.zip;  // no staging folder left either
    }
}

// A link in a package could point anywhere on the device: it is named in a
// warning and left out, and the rest unpacks.
TEST_F(ResUnzipTest, ASymbolicLinkInThePackageIsReportedAndLeftOut) {
    const fs::path src = dirs.root / "src";
    fs::create_directories(src / "d");
    std::ofstream(src / "d/file.txt") << "text";
    // Creating a link does not check its target, so the test does not depend on that file being
    // there.
    fs::create_symlink("/etc/hostname", src / "d/link");
    // With -y the link is stored as a link; without it zip would follow it and pack the file it
    // points to.
    std::string cmd = "cd '" + src.string() + "' && zip -q -y -r ../links.zip .";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    fs::path into = dirs.root / "into";
    unzip.Unzip((dirs.root / "links.zip").string(), into.string(), nullptr);
    Wait();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(TreeOf(into), (std::map<std::string, std::string>{{"d", "/"}, {"d/file.txt", "text"}}));
    EXPECT_EQ(log.Count("unzip: d/link is a symbolic link and is not unpacked"), 1);
}

TEST_F(ResUnzipTest, ADamagedPackageChangesNothingInTheTarget) {
    const fs::path into = dirs.root / "into";
    const fs::path src = dirs.root / "src";
    // keep.txt is also in the target with other content, and z.bin, the entry to be damaged, is
    // the last file in both archives. Files put in place one by one as they unpack could therefore
    // change the target before the damage is met.
    const std::map<std::string, std::string> files = {
        {"keep.txt", "new"}, {"a/new.txt", "fresh"}, {"z.bin", std::string(300000, 'y') + Noise(1000)}};
    platform::ZipWriter w;
    for (const auto& [name, bytes] : files) {
        w.Add(name, bytes);
        fs::create_directories((src / name).parent_path());
        std::ofstream(src / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    w.AddDirectory("hollow/");
    std::vector<uint8_t> deflated = w.Finish().value();
    std::string cmd = "cd '" + src.string() + "' && zip -q -0 ../stored.zip keep.txt a/new.txt z.bin";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dirs.root / "stored.zip", std::ios::binary);
    std::vector<uint8_t> stored{std::istreambuf_iterator<char>(in), {}};

    for (const std::vector<uint8_t>* good : {&deflated, &stored}) {
        auto index = platform::ZipIndex::OpenView(*good);
        ASSERT_TRUE(index.ok()) << index.error();
        size_t z = 0;
        while (index->Entries()[z].name != "z.bin") ++z;
        // Data points into the archive's own bytes, so the difference is an offset. It holds for
        // the copies too, which are damaged without moving the data.
        const size_t dataAt = static_cast<size_t>(index->Data(z).value().data() - good->data());
        const size_t dataSize = index->Data(z).value().size();
        // The directory's record of z.bin: its name's last occurrence, 46 bytes in.
        const std::string text(good->begin(), good->end());
        const size_t record = text.rfind("z.bin") - 46;

        // The size cases flip bits in the unpacked size, a little-endian field 24 bytes into the
        // record. z.bin has 301000 bytes, 0x000497C8: flipping 0x01 in the second byte gives
        // 300744, and flipping 0x10 in the third gives 1349576. Cutting short means zeroing the
        // last 8 bytes, which keeps the offsets behind them right. The end record is 22 bytes long
        // when it has no comment.
        struct Case {
            const char* what;
            std::function<void(std::vector<uint8_t>&)> damage;
        } cases[] = {
            {"a byte of the data changed", [&](auto& b) { b[dataAt + dataSize / 2] ^= 0x20; }},
            {"the data cut short",
             [&](auto& b) { std::fill_n(b.begin() + long(dataAt + dataSize - 8), 8, 0); }},
            {"a smaller size in the directory", [&](auto& b) { b[record + 25] ^= 0x01; }},
            {"a larger size in the directory", [&](auto& b) { b[record + 26] ^= 0x10; }},
            {"no end record", [&](auto& b) { b.resize(b.size() - 22); }},
        };
        const char* kind = good == &stored ? "stored: " : "deflated: ";
        for (const Case& c : cases) {
            // Damage is done to a copy, so that each case has a single fault and the next one
            // starts from a good archive.
            std::vector<uint8_t> bytes = *good;
            c.damage(bytes);
            fs::path zip = dirs.root / "damaged.zip";
            std::ofstream(zip, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            // Rebuilt for each case, so that leftovers of one failed run cannot pass for the work
            // of another.
            fs::remove_all(into);
            fs::create_directories(into);
            std::ofstream(into / "keep.txt") << "old";
            unzip.ResetForTests();
            results.clear();
            unzip.Unzip(zip.string(), into.string(), nullptr);
            Wait();
            EXPECT_EQ(results, std::vector<bool>{false}) << kind << c.what;
            // The old content stays although the archive has a newer keep.txt, and no new file,
            // folder or staging folder is left.
            EXPECT_EQ(TreeOf(into), (std::map<std::string, std::string>{{"keep.txt", "old"}}))
                << kind << c.what;
        }
    }
}
