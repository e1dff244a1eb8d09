/*
 * Runs the patcher singleton from end to end against an in-memory server and real files under the
 * fixture's root. Each test serves a version file and archives, sets the installed version, and
 * lets the patcher obtain the version file before it starts a patch. Outcomes are read from the
 * queued messages and from what lies on disk afterwards. Work goes on in the background, so a test
 * joins before it drains messages or changes the served files, except where a run stands still
 * waiting for an answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "assets/RemoteContent.h"
#include "assets/XPatcher.h"
#include "framework/EzDebug.h"
#include "platform/codec/ZipWriter.h"

namespace fs = std::filesystem;
using Code = XPatcher::MsgCode;

namespace {

// A content server in memory: HEAD gives the length, GET honours ranges
// with 206 unless `ignoreRanges`, unknown urls give 404.
struct FakeHttp : PatcherHttp {
    // The methods take the lock, but the tests fill the maps and read the record without it, which
    // holds only while no request is under way.
    std::mutex lock;
    std::map<std::string, std::string> files;
    // Unknown urls are recorded too, and so is the version file, so a zip fetched after it stands
    // at index 1. Head requests leave no entry.
    std::vector<std::pair<std::string, int64_t>> gets;  // url, offset
    bool ignoreRanges = false;

    int64_t Head(const std::string& url, int, std::string&) override {
        std::lock_guard<std::mutex> g(lock);
        auto it = files.find(url);
        return it == files.end() ? -1 : int64_t(it->second.size());
    }
    // The reply is copied under the lock and sent after the lock is released, so a slow or
    // re-entrant sink cannot hold up other requests.
    Result Get(const std::string& url, int64_t offset, int, const BodySink& body) override {
        std::string data;
        {
            std::lock_guard<std::mutex> g(lock);
            gets.emplace_back(url, offset);
            auto it = files.find(url);
            if (it == files.end()) {
                // A missing file is still a completed exchange: the sink sees the status once with
                // no bytes, and the result is true with 404.
                body(404, {});
                return {true, 404, {}};
            }
            data = it->second;
        }
        // Offset 300 gives 206 and the tail, or 200 and the whole file when ranges are ignored.
        // Offset 0 gives 200 in both modes.
        int status = offset > 0 && !ignoreRanges ? 206 : 200;
        // The offset may equal the length, which leaves an empty tail, but not exceed it, because
        // substr throws then.
        if (status == 206) data = data.substr(size_t(offset));
        // A body of 2500 bytes arrives as 1000, 1000 and 500, so the receiver has to append. An
        // empty body never calls the sink.
        for (size_t at = 0; at < data.size(); at += 1000) {
            auto piece = std::string_view(data).substr(at, 1000);
            if (!body(status, {reinterpret_cast<const uint8_t*>(piece.data()), piece.size()}))
                return {false, status, "cancelled"};
        }
        return {true, status, {}};
    }
};

std::string Zip(const std::map<std::string, std::string>& files) {
    platform::ZipWriter w;
    for (auto& [n, t] : files) w.Add(n, t);
    auto b = w.Finish().value();
    return {b.begin(), b.end()};
}

// Incompressible text, so that a zip is as long as a test needs.
std::string Noise(size_t n) {
    // The seed is fixed, so a shorter result is a prefix of a longer one and every run tests the
    // same bytes. The unsigned product wraps by definition, and the upper bits are used because
    // the low bits of such a generator repeat quickly.
    std::string s;
    uint32_t x = 12345;
    while (s.size() < n) s += char('a' + ((x = x * 1103515245u + 12345u) >> 16) % 26);
    return s;
}

// The patcher outlives each test, so it is reset on both sides of it. The root directory is
// declared before the paths because their initialisers read it.
struct XPatcherTest : ::testing::Test {
    RemoteContent dirs{"xpatcher"};
    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
    XPatcher& patcher = XPatcher::Instance();
    // The slash at the end matters: the tests build file names by plain appending.
    std::string patch = (dirs.root / "patch").string() + "/";
    fs::path storage = dirs.root / "storage";

    // The reset comes before the setters, so they act on a fresh patcher. Wifi is on by default
    // here so that ordinary runs do not stop to ask for confirmation.
    void SetUp() override {
        patcher.ResetForTests();
        patcher.SetHttp(http);
        patcher.SetVersionUrl("https://s/version.txt");
        patcher.SetResUrl("https://s/res");
        patcher.SetPatchPath(patch);
        patcher.SetStoragePath(storage.string());
        patcher.SetIsUseWifi(true);
    }
    void TearDown() override { patcher.ResetForTests(); }

    // Popping removes the messages, so a second call returns just what was queued since. It does
    // not wait, hence the join before it wherever a complete list is needed.
    std::vector<XPatcher::Msg> Drain() {
        std::vector<XPatcher::Msg> out;
        while (auto m = patcher.MsgHelpler().PopMsg()) out.push_back(*m);
        return out;
    }
    // Progress messages are left out by default, so that the expected lists need not depend on how
    // many of them a transfer produces.
    static std::vector<Code> Codes(const std::vector<XPatcher::Msg>& msgs, bool withProgress = false) {
        std::vector<Code> out;
        for (auto& m : msgs)
            if (withProgress || m.code != Code::REPORT_PROGRESS) out.push_back(m.code);
        return out;
    }
    // Obtains the version file and runs a patch to its end.
    std::vector<XPatcher::Msg> Run(const std::string& versionFile) {
        // The installed version must be set beforehand. The messages of the version check are
        // drained and compared here, so the returned list begins with the patch itself.
        http->files["https://s/version.txt"] = versionFile;
        patcher.ObtainVersion();
        patcher.Join();
        auto got = Drain();
        EXPECT_EQ(Codes(got), (std::vector<Code>{Code::CHECK_VERSION, Code::OBTAIN_VERSION_SUC}));
        patcher.StartPatch();
        patcher.Join();
        return Drain();
    }
};

}  // namespace

// Version 1.0.5 lies inside 1.0.3-1.0.8, so that archive comes first, and its end, 1.0.8, is where
// the second begins.
TEST_F(XPatcherTest, RunsTheChainOfZipsFromTheInstalledVersion) {
    http->files["https://s/res/1.0.3-1.0.8.zip"] = Zip({{"a.txt", "from 1.0.8"}, {"dir/b.txt", "b"}});
    http->files["https://s/res/1.0.8-1.1.0.zip"] = Zip({{"a.txt", "from 1.1.0"}});
    patcher.SetCurVersionStr("1.0.5");
    // The numbers after the ranges are declared sizes and need not match the real archives: 10 +
    // 20 gives the total of 30 checked below.
    http->files["https://s/version.txt"] = "Version:1.1.0\nExtra:hello\n1.0.3-1.0.8 10\n1.0.8-1.1.0 20\n";
    patcher.ObtainVersion();
    patcher.Join();
    auto check = Drain();
    ASSERT_EQ(check.size(), 2u);
    EXPECT_EQ(check[1].strParam, "1.1.0");
    EXPECT_TRUE(patcher.NeedPatch());
    EXPECT_EQ(patcher.GetExtraInfo(), "hello");

    patcher.StartPatch();
    patcher.Join();
    auto msgs = Drain();
    EXPECT_EQ(Codes(msgs),
              (std::vector<Code>{Code::TOTAL_SIZE, Code::START_DOWNLOAD, Code::START_UNZIP,
                                 Code::UPDATE_CUR_VERSION, Code::START_DOWNLOAD, Code::START_UNZIP,
                                 Code::UPDATE_CUR_VERSION, Code::PATCH_SUCCESS}));
    EXPECT_EQ(msgs[0].iParam, 30);
    EXPECT_EQ(msgs[Codes(msgs, true).size() - 1].code, Code::PATCH_SUCCESS);
    EXPECT_EQ(patcher.CurVersionStr(), "1.1.0");
    EXPECT_FALSE(patcher.NeedPatch());
    std::ifstream a(storage / "a.txt");
    std::string text((std::istreambuf_iterator<char>(a)), {});
    // Both archives hold this file, so its text proves that the later one was unpacked last, while
    // dir/b.txt from the first remains.
    EXPECT_EQ(text, "from 1.1.0");
    EXPECT_TRUE(fs::exists(storage / "dir/b.txt"));
    EXPECT_FALSE(fs::exists(patch + "1.0.3-1.0.8.zip"));
    // The full 100 percent has to be reported directly before the success message.
    const XPatcher::Msg& last = *(msgs.end() - 2);
    EXPECT_EQ(last.code, Code::REPORT_PROGRESS);
    EXPECT_EQ(last.fParam2, 100.0f);
}

TEST_F(XPatcherTest, ADownloadResumesAfterAShorterPartAndRestartsOtherwise) {
    std::string zip = Zip({{"big.txt", Noise(3000)}});
    // Above 1000 bytes a whole download needs at least two pieces, and 300 bytes are a true part
    // of the file.
    ASSERT_GT(zip.size(), 1000u);
    const std::string name = "1.0.0-1.0.1.zip", url = "https://s/res/" + name;
    http->files[url] = zip;
    struct Case {
        size_t part;  // bytes already there, of the real file or longer
        bool ignoreRanges;
        // A part of 300 bytes is continued from 300. A part as long as the declared size, or 10
        // bytes longer, is fetched again from 0. In the last case 300 is asked for but the whole
        // file comes back, so appending it to the part would spoil the archive.
        int64_t asked;
    } cases[] = {{300, false, 300}, {zip.size(), false, 0}, {zip.size() + 10, false, 0}, {300, true, 300}};
    for (const Case& c : cases) {
        // The preceding case ended on 1.0.1, and without going back there would be nothing to
        // patch.
        patcher.SetCurVersionStr("1.0.0");
        http->ignoreRanges = c.ignoreRanges;
        http->gets.clear();
        std::string part = c.part <= zip.size() ? zip.substr(0, c.part) : zip + Noise(c.part - zip.size());
        RemoteContent::Write(patch + name + ".tmp", part);
        auto msgs = Run("Version:1.0.1\n1.0.0-1.0.1 " + std::to_string(zip.size()) + "\n");
        EXPECT_EQ(Codes(msgs).back(), Code::PATCH_SUCCESS) << c.part;
        // One request is for the version file and one for the archive. This is an assertion
        // because the next line indexes the second.
        ASSERT_EQ(http->gets.size(), 2u);
        EXPECT_EQ(http->gets[1], std::make_pair(url, c.asked)) << c.part;
        EXPECT_TRUE(fs::exists(storage / "big.txt"));
        // Removing the file keeps the next case from passing on a leftover.
        fs::remove(storage / "big.txt");
    }
}

TEST_F(XPatcherTest, ALargeRunOffTheUnmeteredNetworkWaitsForConfirmation) {
    http->files["https://s/res/1.0.0-1.0.1.zip"] = Zip({{"x.txt", "x"}});
    http->files["https://s/version.txt"] = "Version:1.0.1\n1.0.0-1.0.1 2000\n";
    patcher.SetIsUseWifi(false);
    for (bool confirm : {true, false}) {
        // The confirmed pass raises the version, so the pass that stops must start from 1.0.0
        // again.
        patcher.SetCurVersionStr("1.0.0");
        patcher.ObtainVersion();
        patcher.Join();
        Drain();
        patcher.StartPatch();
        std::vector<XPatcher::Msg> msgs;
        // Joining here would block, as the run is waiting for an answer. The test polls instead,
        // with a deadline so that a missing message fails rather than hangs.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((msgs.empty() || msgs.back().code != Code::WAITING_CONFIRM) &&
               std::chrono::steady_clock::now() < until) {
            for (auto& m : Drain()) msgs.push_back(m);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(msgs.empty());
        EXPECT_EQ(msgs.back().iParam, 2000);
        EXPECT_TRUE(patcher.IsRunning());
        // Either answer lets the run finish. After a stop the total is still reported, but no
        // download starts and the run ends as cancelled and failed.
        confirm ? patcher.Confirm() : patcher.Stop();
        patcher.Join();
        for (auto& m : Drain()) msgs.push_back(m);
        if (confirm)
            EXPECT_EQ(Codes(msgs),
                      (std::vector<Code>{Code::WAITING_CONFIRM, Code::TOTAL_SIZE, Code::START_DOWNLOAD,
                                         Code::START_UNZIP, Code::UPDATE_CUR_VERSION, Code::PATCH_SUCCESS}));
        else
            EXPECT_EQ(Codes(msgs), (std::vector<Code>{Code::WAITING_CONFIRM, Code::TOTAL_SIZE,
                                                      Code::UPDATE_CANCEL, Code::PATCH_FAIL}));
    }
}

TEST_F(XPatcherTest, FailuresEndInTheirMessagesAndInstallNothing) {
    patcher.SetCurVersionStr("1.0.0");
    // The text is 9 bytes long, just as the version file declares, so the download succeeds and
    // the failure comes from unpacking.
    http->files["https://s/res/1.0.0-1.0.1.zip"] = "not a zip";
    EXPECT_EQ(Codes(Run("Version:1.0.1\n1.0.0-1.0.1 9\n")),
              (std::vector<Code>{Code::TOTAL_SIZE, Code::START_DOWNLOAD, Code::START_UNZIP, Code::UNZIP_FAIL,
                                 Code::PATCH_FAIL}));
    // The broken archive must be gone, or a later run could pick it up again.
    EXPECT_FALSE(fs::exists(patch + "1.0.0-1.0.1.zip"));

    // Storage lies directly under the root, so the first entry would land beside it at
    // root/escape.txt. The whole run has to fail and the version has to stay.
    http->files["https://s/res/1.0.0-1.0.1.zip"] = Zip({{"../escape.txt", "out"}, {"in.txt", "in"}});
    EXPECT_EQ(Codes(Run("Version:1.0.1\n1.0.0-1.0.1 9\n")).back(), Code::PATCH_FAIL);
    EXPECT_FALSE(fs::exists(dirs.root / "escape.txt"));
    EXPECT_EQ(patcher.CurVersionStr(), "1.0.0");

    http->files.erase("https://s/res/1.0.0-1.0.1.zip");
    EXPECT_EQ(
        Codes(Run("Version:1.0.1\n1.0.0-1.0.1 9\n")),
        (std::vector<Code>{Code::TOTAL_SIZE, Code::START_DOWNLOAD, Code::DOWNLOAD_FAIL, Code::PATCH_FAIL}));

    http->files.erase("https://s/version.txt");
    patcher.ObtainVersion();
    patcher.Join();
    EXPECT_EQ(Codes(Drain()), (std::vector<Code>{Code::CHECK_VERSION, Code::OBTAIN_VERSION_FAIL}));
    // A reply that arrives but holds a two-part version and no ranges is refused like a missing
    // one.
    http->files["https://s/version.txt"] = "Version:1.0\n";
    patcher.ObtainVersion();
    patcher.Join();
    EXPECT_EQ(Codes(Drain()), (std::vector<Code>{Code::CHECK_VERSION, Code::OBTAIN_VERSION_FAIL}));
}

TEST_F(XPatcherTest, AFullPackageIsHandedOutOrDownloaded) {
    // This is set just once, so the later runs rely on a full package leaving the installed
    // version at 1.0.0.
    patcher.SetCurVersionStr("1.0.0");
    http->files["https://s/app.apk"] = Noise(4096);
    // Both lines start at 1.0.0, and the one with the url wins over the small step to 1.0.1.
    auto out = Run("Version:1.1.0\n1.0.0-1.0.1 5\n1.0.0-1.1.0 url=https://s/app.apk 1\n");
    EXPECT_EQ(Codes(out), (std::vector<Code>{Code::BUNDLE_DOWNLOAD_OUT, Code::PATCH_SUCCESS}));
    EXPECT_EQ(out[1].strParam, "https://s/app.apk");

    auto manual = Run("Version:1.1.0\n1.0.0-1.1.0 url= 1\n");
    EXPECT_EQ(Codes(manual), (std::vector<Code>{Code::BUNDLE_MANUAL, Code::PATCH_SUCCESS}));
    EXPECT_EQ(manual[1].iParam, 1);

    patcher.SetInsideDownLoad(true);
    auto inside = Run("Version:1.1.0\n1.0.0-1.1.0 url=https://s/app.apk\n");
    EXPECT_EQ(Codes(inside),
              (std::vector<Code>{Code::START_DOWNLOAD, Code::BUNDLE_INSTALL, Code::PATCH_SUCCESS}));
    // The line declares no size here, and 4 agrees with the 4096 served bytes in units of 1024.
    // The index counts progress messages too.
    EXPECT_EQ(inside[1].iParam, 4);
    EXPECT_EQ(inside[Codes(inside, true).size() - 3].strParam, patch + "tmp.apk");
    EXPECT_EQ(fs::file_size(patch + "tmp.apk"), 4096u);

    // The target equals the installed version, so the listed range is not used and the run still
    // ends in success.
    EXPECT_EQ(Codes(Run("Version:1.0.0\n1.0.0-1.1.0 5\n")),
              (std::vector<Code>{Code::NO_PATCH_GOT, Code::PATCH_SUCCESS}));
}
