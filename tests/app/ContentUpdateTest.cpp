// Whole starts of the program on a content folder that names a content server:
// a loopback HTTP server the test runs offers a newer catalog, a remote
// script bundle and an on-demand label, published by the publish tool's code.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ContentPublisher.h"
#include "QoroChild.h"
#include "app/FirstScene.h"
#include "assets/AssetModelFactory.h"
#include "assets/BundleMgr.h"
#include "assets/GameObjPool.h"
#include "assets/IAssetReleaseSink.h"
#include "assets/Patch.h"
#include "assets/ResManager.h"
#include "framework/AppServices.h"
#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "framework/GameApp.h"
#include "platform/addressables/Addressables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "scripting/LuaEntrance.h"
#include "scripting/LuaUtility.h"

namespace fs = std::filesystem;

namespace {

using namespace qoro_test;

// Serves a folder's files from memory. A file may be cut: the reply promises
// the whole length, and the connection closes after the first N bytes.
class ContentServer {
  public:
    ContentServer() {
        server_.Get(R"(/(.*))",
                    [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
        server_.set_keep_alive_max_count(1);  // no idle connections for stop() to wait out
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~ContentServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

    void ServeFolder(const fs::path& root) {
        std::lock_guard lock(mutex_);
        for (const auto& f : fs::recursive_directory_iterator(root))
            if (f.is_regular_file())
                files_["/" + fs::relative(f.path(), root).generic_string()] = ReadAll(f.path());
    }
    std::string File(const std::string& path) {
        std::lock_guard lock(mutex_);
        return files_[path];
    }
    void Replace(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
    }
    void Cut(const std::string& path, size_t after) {
        std::lock_guard lock(mutex_);
        cuts_[path] = after;
    }
    void Heal() {
        std::lock_guard lock(mutex_);
        cuts_.clear();
    }

  private:
    void Answer(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        auto it = files_.find(req.path);
        if (it == files_.end()) {
            res.status = 404;
            return;
        }
        auto cut = cuts_.find(req.path);
        if (cut == cuts_.end()) return res.set_content(it->second, "application/octet-stream");
        std::string body = it->second;
        size_t after = cut->second;
        res.set_content_provider(body.size(), "application/octet-stream",
                                 [body, after](size_t offset, size_t length, httplib::DataSink& sink) {
                                     if (offset >= after) return false;  // the connection drops here
                                     sink.write(body.data() + offset, std::min(length, after - offset));
                                     return true;
                                 });
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, size_t> cuts_;
};

// What one start showed.
struct Start {
    std::string printed;           // the scripts' print lines
    std::vector<std::string> log;  // the engine log
    bool quit = false;             // the scripts quit before the frame cap
    bool viewShown = false;        // the update screen was under its parent at some frame
    bool viewLeft = false;         // ... and still there at the end
    bool barLeft = false;          // the content update still held its progress bar

    bool Logged(const std::string& part) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    }
};

const std::string kLocalConfig = ReadAll(QORO_SOURCE_DIR "/content/demo/data/appcfg.json");
const std::string kServerConfig = R"({ "channel": "test", "server": "v2" })";

// Prints the configuration, hides the update screen and quits.
const char* kLocalScript = R"(
function Start()
  print("v1 config=[" .. LuaUtility.GetAppConfig() .. "]")
  LuaUtility.HidePatchView()
  LuaUtility.GameQuit()
end
)";

// The same, and downloads the label "extra" on demand before it quits.
const char* kServerScript = R"(
function Start()
  print("v2 config=[" .. LuaUtility.GetAppConfig() .. "]")
  LuaUtility.HidePatchView()
  local done, percent = ResManager.GetDownloadPercent("extra")
  print(string.format("extra before %s %g", tostring(done), percent))
  ResManager.TryDownLoadRes("extra", function(done, percent, size)
    print(string.format("extra called %s %g %d", tostring(done), percent, size))
  end)
end
function Update()
  local done, percent = ResManager.GetDownloadPercent("extra")
  if done then
    print(string.format("extra done %g", percent))
    LuaUtility.GameQuit()
  elseif percent < 0 or percent > 1 then
    print(string.format("extra percent out of range %g", percent))
  end
end
)";

struct ContentUpdateTest : ::testing::Test {
    fs::path dir = TestFolder("update");
    ContentServer server;
    std::string logicBundle;  // the url path of the remote script bundle

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        MakeClient(server.port());
        MakeServer();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Client() const { return dir / "client"; }
    fs::path Run() const { return dir / "run"; }
    fs::path Cache() const { return Run() / "ContentCache"; }

    // The installed content: the demo with a script of its own, naming the server.
    void MakeClient(int port) {
        fs::remove_all(Client());
        fs::copy(QORO_SOURCE_DIR "/content/demo", Client(), fs::copy_options::recursive);
        WriteAll(Client() / "gen" / "main.zip", ScriptArchive(kLocalScript));
        WriteAll(Client() / "settings.json",
                 R"({ "catalogLocations": [ { "id": "MainCatalog", "internalId": "catalog.json" },)"
                 R"( { "id": "CatalogHash", "internalId": "{RuntimePath}/catalog.hash" } ],)"
                 R"( "remoteLoadPath": "http://127.0.0.1:)" +
                     std::to_string(port) + R"(" })");
        WriteAll(Client() / "catalog.hash", Sha(ReadAll(Client() / "catalog.json")));
    }

    // The update on the server: new scripts and configuration in the remote
    // bundle "logic", and a remote bundle "extra" for a label of its own.
    void MakeServer() {
        fs::path next = dir / "next";
        fs::copy(Client(), next, fs::copy_options::recursive);
        WriteAll(next / "gen" / "main.zip", ScriptArchive(kServerScript));
        std::vector<uint8_t> config(kServerConfig.begin(), kServerConfig.end());
        ASSERT_TRUE(FileUtility::SaveBytesToPath(config, (next / "gen" / "appcfg.bytes").string(), true));
        std::string catalog = ReadAll(next / "catalog.json");
        catalog.replace(catalog.find("\"entries\": ["), 12,
                        R"("entries": [ { "key": "extra/note", "type": "TextAsset", "bundle": "extra",)"
                        R"( "path": "data/hello.txt", "labels": ["extra"] },)");
        WriteAll(next / "catalog.json", catalog);
        PublishedContent published = PublishContent(next, dir / "server", {"logic", "extra"});
        ASSERT_EQ(published.bundles, (std::vector<std::string>{"extra", "logic"}));
        server.ServeFolder(dir / "server");
        logicBundle = "/bundles/logic.zip";
    }

    static void ResetAll() {
        EzDebug::SetLogger(nullptr);
        LuaUtility::ResetForTests();
        AppServices::Reset();
        GameObjPool::ResetInstanceForTests();
        BundleMgr::ResetInstanceForTests();
        IAssetReleaseSink::SetCurrent(nullptr);
        AssetModelFactory::ResetForTests();
        ResManager::ResetForTests();
        Patch::ResetForTests();
        platform::Addressables::ResetForTests();
        platform::Application::Reset();
        platform::PlayerPrefs::Reset();
    }

    // One start of the program, as qoro runs it, until the scripts quit or
    // the frame cap. Network replies arrive on other threads: each frame
    // yields a little so that they can.
    Start StartOnce() {
        Start s;
        std::mutex logMutex;
        ResetAll();
        platform::Application::set_persistentDataPath(Run().string());
        int receiver =
            platform::Debug::AddReceiver([&](const std::string& m, const std::string&, platform::LogType) {
                std::lock_guard lock(logMutex);
                s.log.push_back(m);
            });
        testing::internal::CaptureStdout();
        {
            platform::Engine engine(std::make_unique<platform::SteppedClock>(1.0 / 30));
            FirstScene scene = BuildFirstScene({Client().string()});
            EXPECT_NE(scene.patch, nullptr);
            for (int frame = 0; frame < 50000 && !platform::Application::quitRequested(); ++frame) {
                engine.Step();
                if (scene.updateViewParent && scene.updateViewParent->childCount() > 0) s.viewShown = true;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            s.quit = platform::Application::quitRequested();
            s.viewLeft = scene.updateViewParent && scene.updateViewParent->childCount() > 0;
            if (auto* patch = dynamic_cast<Patch*>(scene.app->Patch.get()))
                s.barLeft = patch->Progress() != nullptr;
            engine.Quit();
            LuaEntrance::Instance().ResetForTests();
        }
        s.printed = testing::internal::GetCapturedStdout();
        platform::Debug::RemoveReceiver(receiver);
        ResetAll();
        return s;
    }

    void ExpectLocalContent(const Start& s) {
        EXPECT_TRUE(s.quit);
        EXPECT_NE(s.printed.find("v1 config=[" + kLocalConfig + "]"), std::string::npos) << s.printed;
        EXPECT_FALSE(fs::exists(Cache() / "catalog.current"));
    }
    void ExpectUpdatedContent(const Start& s) {
        EXPECT_TRUE(s.quit);
        EXPECT_NE(s.printed.find("v2 config=[" + kServerConfig + "]"), std::string::npos) << s.printed;
        EXPECT_NE(s.printed.find("extra done 100"), std::string::npos) << s.printed;
        EXPECT_EQ(s.printed.find("out of range"), std::string::npos) << s.printed;
        EXPECT_TRUE(fs::exists(Cache() / "catalog.current"));
        EXPECT_TRUE(fs::exists(Cache() / (Sha(server.File(logicBundle)) + ".bundle")));
    }
};

TEST_F(ContentUpdateTest, AStartAppliesTheUpdateDownloadsCommonAndHandsTheConfigurationToTheScripts) {
    Start first = StartOnce();
    ExpectUpdatedContent(first);
    EXPECT_TRUE(first.Logged(" patch addressable local init completed "));
    EXPECT_TRUE(first.Logged(" patch CheckOpCompleted count 1"));
    // Both scripts and configuration are in the remote bundle, which is counted once.
    EXPECT_TRUE(first.Logged(" patch check res update finished count 1 size " +
                             std::to_string(server.File(logicBundle).size())));
    EXPECT_TRUE(first.Logged(" patch update res finished"));
    EXPECT_TRUE(first.Logged(" patch new catalog in use"));
    // The screen showed with its bar, and went when the scripts hid it.
    EXPECT_TRUE(first.viewShown);
    EXPECT_FALSE(first.viewLeft);
    EXPECT_FALSE(first.barLeft);
    // A label asked for once: not known before, then downloaded on demand.
    EXPECT_NE(first.printed.find("extra before false 0"), std::string::npos) << first.printed;
    EXPECT_NE(first.printed.find("extra called false 0 "), std::string::npos) << first.printed;

    // The next start finds nothing newer and nothing to download.
    Start second = StartOnce();
    ExpectUpdatedContent(second);
    EXPECT_TRUE(second.Logged(" patch CheckOpCompleted count 0"));
    EXPECT_TRUE(second.Logged(" patch get resList finished count"));
    EXPECT_TRUE(second.Logged(" patch check res update finished count 0 size 0"));
    EXPECT_NE(second.printed.find("extra called true 1 1"), std::string::npos) << second.printed;
}

// A cut anywhere in a download keeps the installed content in use; the next
// start completes the update.
TEST_F(ContentUpdateTest, ACutDownloadLeavesTheOldContentAndTheNextStartCompletes) {
    struct Case {
        std::string path;
        double at;  // share of the file sent before the connection drops
    };
    for (const Case& c : {Case{"/catalog.hash", 0.5}, Case{"/catalog.json", 0.5}, Case{logicBundle, 0.0},
                          Case{logicBundle, 0.5}, Case{logicBundle, 0.999}}) {
        SCOPED_TRACE(c.path + " at " + std::to_string(c.at));
        fs::remove_all(Run());
        server.Cut(c.path, static_cast<size_t>(double(server.File(c.path).size()) * c.at));
        Start cut = StartOnce();
        ExpectLocalContent(cut);
        EXPECT_FALSE(fs::exists(Cache() / (Sha(server.File(logicBundle)) + ".bundle")));
        server.Heal();
        ExpectUpdatedContent(StartOnce());
    }
}

TEST_F(ContentUpdateTest, ATamperedBundleIsRefusedLoggedNeverUsedAndFetchedAgainLater) {
    std::string good = server.File(logicBundle);
    std::string bad = good;
    bad[bad.size() / 2] = static_cast<char>(bad[bad.size() / 2] ^ 0x5a);
    server.Replace(logicBundle, bad);
    Start tampered = StartOnce();
    ExpectLocalContent(tampered);
    EXPECT_TRUE(tampered.Logged("bundle \"logic\" does not match its catalog hash; refused"));
    EXPECT_TRUE(tampered.Logged("the catalog update is put off"));
    std::error_code ec;  // nothing was cached: the folder may not exist
    for (const auto& f : fs::directory_iterator(Cache(), ec))
        EXPECT_NE(f.path().extension(), ".bundle") << f.path();

    server.Replace(logicBundle, good);
    ExpectUpdatedContent(StartOnce());
}

// What a kill leaves behind: a catalog written but not switched to, and a
// half-written bundle. Neither is used, and the start completes the update.
TEST_F(ContentUpdateTest, LeftOversOfAKilledStartAreNeitherUsedNorInTheWay) {
    std::string catalog = server.File("/catalog.json");
    WriteAll(Cache() / ("catalog-" + Sha(catalog) + ".json"), catalog);
    std::string bundle = Sha(server.File(logicBundle)) + ".bundle";
    // Of a process that cannot be alive: above the largest process id there can be.
    WriteAll(Cache() / (bundle + ".tmp99999999_0"), server.File(logicBundle).substr(0, 100));
    WriteAll(Cache() / bundle,
             server.File(logicBundle).substr(0, 100));  // a rename that reached the disk torn
    ExpectUpdatedContent(StartOnce());
    EXPECT_FALSE(fs::exists(Cache() / (bundle + ".tmp99999999_0")));
}

// Each update's bundles stay through the next one, to fall back on; older
// ones, and their catalogs, go once a newer catalog has started the scripts.
TEST_F(ContentUpdateTest, TheCacheKeepsTheCatalogInUseAndTheOneBeforeItOnly) {
    auto files = [&](const std::string& extension) {
        std::set<std::string> out;
        for (const auto& f : fs::directory_iterator(Cache()))
            if (f.path().extension() == extension) out.insert(f.path().filename().string());
        return out;
    };
    Start v2 = StartOnce();  // also downloads the on-demand bundle "extra"
    ExpectUpdatedContent(v2);
    std::string extra = Sha(server.File("/bundles/extra.zip")) + ".bundle";
    std::vector<std::string> logic = {Sha(server.File(logicBundle)) + ".bundle"};
    std::vector<std::string> catalogs = {"catalog-" + Sha(server.File("/catalog.json")) + ".json"};
    EXPECT_EQ(files(".bundle"), (std::set<std::string>{logic[0], extra}));
    for (int v = 3; v <= 4; ++v) {
        SCOPED_TRACE("v" + std::to_string(v));
        fs::path next = dir / ("next" + std::to_string(v));
        fs::remove_all(next);
        fs::copy(Client(), next, fs::copy_options::recursive);
        WriteAll(next / "gen" / "main.zip", ScriptArchive(QuittingMain("v" + std::to_string(v))));
        std::vector<uint8_t> config(kServerConfig.begin(), kServerConfig.end());
        ASSERT_TRUE(FileUtility::SaveBytesToPath(config, (next / "gen" / "appcfg.bytes").string(), true));
        PublishContent(next, dir / "server", {"logic"});
        server.ServeFolder(dir / "server");
        Start s = StartOnce();
        EXPECT_NE(s.printed.find("v" + std::to_string(v)), std::string::npos) << s.printed;
        logic.push_back(Sha(server.File(logicBundle)) + ".bundle");
        catalogs.push_back("catalog-" + Sha(server.File("/catalog.json")) + ".json");
        std::set<std::string> kept = {logic[v - 2], logic[v - 3]};
        if (v == 3) kept.insert(extra);  // the catalog before (v2) names it
        EXPECT_EQ(files(".bundle"), kept);
        EXPECT_LE(files(".verified").size(), kept.size());
        EXPECT_EQ(files(".json"), (std::set<std::string>{catalogs[v - 2], catalogs[v - 3]}));
    }
}

TEST_F(ContentUpdateTest, WithTheServerDownTheGameStartsOnTheInstalledContent) {
    int deadPort = 0;
    {
        ContentServer gone;
        deadPort = gone.port();
    }
    MakeClient(deadPort);
    Start s = StartOnce();
    ExpectLocalContent(s);
    EXPECT_TRUE(s.Logged(" patch get resList finished count"));
    EXPECT_FALSE(s.Logged(" patch new catalog in use"));
    EXPECT_TRUE(s.viewShown);
    EXPECT_FALSE(s.viewLeft);
}

// The publisher packs only what the asset system would read: files inside
// the content folder, for bundles that hold something.
TEST_F(ContentUpdateTest, PublishRefusesWhatTheServerCouldNotOffer) {
    struct Case {
        std::string entries, why;
    };
    for (const Case& c :
         {Case{R"({ "key": "k", "type": "TextAsset", "bundle": "b", "path": "../secret" })",
               "leaves the content"},
          Case{R"({ "key": "k", "type": "TextAsset", "bundle": "b", "path": "/etc/hostname" })",
               "leaves the content"},
          Case{R"({ "key": "k", "type": "TextAsset", "bundle": "other", "path": "data/hello.txt" })",
               "no entries"},
          Case{R"({ "key": "k", "type": "TextAsset", "bundle": "b", "path": "data/missing.txt" })",
               "cannot read"}}) {
        SCOPED_TRACE(c.entries);
        WriteAll(Client() / "catalog.json", R"({ "entries": [ )" + c.entries + " ] }");
        try {
            PublishContent(Client(), dir / "bad", {"b"});
            ADD_FAILURE() << "published";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(dir / "bad" / "catalog.json"));
    }
}

}  // namespace
