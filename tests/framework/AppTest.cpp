/*
 * Takes a game application through launch, play, pause and quit on a real engine object whose
 * outside services are fakes. The fakes and service callbacks append a word to one shared list, so
 * a test compares the complete order of calls at once. Frames advance just when a test steps the
 * engine, and script loading finishes when the test says so. The log file in the run directory is
 * the second witness.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "framework/GameApp.h"
#include "framework/Global.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace fs = std::filesystem;
using platform::Application;

namespace {

// Shared by the fakes and the callbacks without a lock. SetUp empties it, so a list never carries
// over to the next test.
std::vector<std::string> g_road;

struct FakeTweens : ITweenLibrary {
    // Wrong flags are recorded as a different word, so they break the comparison of the road.
    void Init(bool recycle, bool safe) override { g_road.push_back(recycle && safe ? "tweens.Init" : "tweens.bad"); }
    void SetTweensCapacity(int t, int s) override {
        g_road.push_back("tweens.Capacity" + std::to_string(t) + "/" + std::to_string(s));
    }
    void KillAll(bool complete) override { g_road.push_back(complete ? "tweens.KillComplete" : "tweens.Kill"); }
};

struct FakeHost : IScriptHost {
    // Kept instead of called, so that a test can step frames while scripts are still loading. It
    // is empty until Init has run.
    std::function<void()> loaded;
    void Init(std::function<void()> done) override {
        g_road.push_back("lua.Init");
        loaded = std::move(done);
    }
    void Start() override { g_road.push_back("lua.Start"); }
    void Update(float, float) override { g_road.push_back("lua.Update"); }
    void OnPause(bool p) override { g_road.push_back(p ? "lua.Pause" : "lua.Resume"); }
    void Relsease(bool exit) override { g_road.push_back(exit ? "lua.Exit" : "lua.Release"); }
};

struct FakeUnpacker : IAssetUnpacker {
    bool succeed = true;
    void ReleaseApkRes() override { g_road.push_back("unzip.Start"); }
    float GetProgress() const override { return 0.5f; }
    // The outcome arrives one frame later, as with real waiting. The callback is taken by value so
    // that it lives on in the suspended coroutine.
    platform::Routine WaitFor(std::function<void(bool)> finish) override {
        co_await platform::NextFrame{};
        finish(succeed);
    }
};

struct AppRoad : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    fs::path runDir = fs::temp_directory_path() / ("qoro_app_" + std::to_string(::getpid()));
    FakeTweens tweens;
    FakeHost host;
    FakeUnpacker unpacker;
    std::unique_ptr<platform::Engine> engine;

    void SetUp() override {
        g_road.clear();
        fs::remove_all(runDir);
        fs::create_directories(runDir);
        Application::Reset();
        Application::set_persistentDataPath(runDir.string());
        AppServices::Reset();
        // The services hold plain pointers to the fixture's fakes. The unpacker stays unset, and
        // the test that needs it installs it.
        auto& s = AppServices::Get();
        s.tweens = &tweens;
        s.scriptHost = &host;
        s.layoutViewLayers = [] { g_road.push_back("layers.Adaptive"); };
        s.initSaveStore = [] { g_road.push_back("store.Init"); };
        s.adSdkPause = [](bool p) { g_road.push_back(p ? "ad.Pause" : "ad.Resume"); };
        engine = std::make_unique<platform::Engine>();
    }
    void TearDown() override {
        // The engine goes first, while the services and fakes that its objects may still call
        // exist.
        engine.reset();
        AppServices::Reset();
        fs::remove_all(runDir);
    }
    GameApp* MakeApp(bool unzip = false) {
        auto* go = platform::GameObject::Create("App");
        // The object stays inactive until the field is set, so that the component does not wake up
        // with the default.
        go->SetActive(false);
        auto* app = go->AddComponent<GameApp>();
        app->UnzipToDisk = unzip;
        go->SetActive(true);
        return app;
    }
    // A file that cannot be opened gives an empty string, so searches in it find nothing.
    std::string LogText() {
        std::ifstream in(runDir / "Log" / "log");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(AppRoad, StartsPlaysPausesAndQuitsInOrder) {
    GameApp* app = MakeApp();
    // The path and frame rate are checked before any step, so they have to be in place once the
    // object is activated.
    EXPECT_EQ(FileUtility::DirRoot2Path(), runDir.string());
    EXPECT_EQ(Application::targetFrameRate(), 30);
    engine->Step();  // first frame: launch
    EXPECT_EQ(g_road, (std::vector<std::string>{"tweens.Init", "tweens.Capacity250/50", "layers.Adaptive",
                                                "store.Init", "lua.Init"}));
    EXPECT_FALSE(app->IsPlay());
    engine->Step();  // not playing yet: the frame step stays idle
    host.loaded();
    EXPECT_TRUE(app->IsPlay());
    engine->Step();
    engine->SendPause(true);
    // A paused application may be ended without another frame: its lines are in the file already.
    EXPECT_NE(LogText().find("varno-script: OnApplicationPause = True\n"), std::string::npos);
    engine->Quit();
    // There were three steps but just one script update, because the first launched and the second
    // came before loading finished. On quitting, tweens are killed before the scripts are
    // released.
    EXPECT_EQ(g_road, (std::vector<std::string>{"tweens.Init", "tweens.Capacity250/50", "layers.Adaptive",
                                                "store.Init", "lua.Init", "lua.Start", "lua.Update", "ad.Pause",
                                                "lua.Pause", "tweens.Kill", "lua.Exit"}));
    // Quitting must clear both globals, or the next test would meet the old application or its
    // logger.
    EXPECT_EQ(App::Instance(), nullptr);
    EXPECT_EQ(EzDebug::Logger(), nullptr);

    std::string log = LogText();
    for (const char* line : {"App start ============================>\n", "original version : 1.0.0\n",
                             "game quality = 0\n", "support gles3.0 : False\n",
                             "varno-script: OnApplicationPause = True\n", "App shutDown\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_LT(log.find("App start"), log.find("App shutDown"));
}

TEST_F(AppRoad, PauseBeforeScriptsStartCallsNoScript) {
    // Without a host the road stops after the save store. Pausing and quitting still reach the
    // ads, the tweens and the log, but record no script call.
    AppServices::Get().scriptHost = nullptr;
    MakeApp();
    engine->Step();
    engine->SendPause(false);
    engine->Quit();
    EXPECT_EQ(g_road, (std::vector<std::string>{"tweens.Init", "tweens.Capacity250/50", "layers.Adaptive",
                                                "store.Init", "ad.Resume", "tweens.Kill"}));
    EXPECT_NE(LogText().find("varno-script: OnApplicationPause = False"), std::string::npos);
}

TEST_F(AppRoad, FailedUnpackingEndsTheRoad) {
    AppServices::Get().unpacker = &unpacker;
    unpacker.succeed = false;
    MakeApp(true);
    // More frames are stepped than the unpacker needs, to show that nothing launches later.
    // Quitting still kills the tweens although they were never initialised.
    engine->Step();
    engine->Step();
    engine->Step();
    engine->Quit();
    EXPECT_EQ(g_road, (std::vector<std::string>{"unzip.Start", "tweens.Kill"}));
    EXPECT_NE(LogText().find("res unzip fail\n"), std::string::npos);
}

TEST_F(AppRoad, SecondAppObjectNeitherRelaunchesNorTearsDown) {
    GameApp* first = MakeApp();
    MakeApp();
    engine->Step();
    // One count shows that the second object did not launch again, and the count after quitting
    // shows that it did not tear down again.
    EXPECT_EQ(std::count(g_road.begin(), g_road.end(), "lua.Init"), 1);
    EXPECT_EQ(App::Instance(), first);
    engine->Quit();
    EXPECT_EQ(std::count(g_road.begin(), g_road.end(), "tweens.Kill"), 1);
}

TEST_F(AppRoad, EditorRunDirectoryDropsOnlyTheTrailingAssets) {
    Application::set_platform(platform::RuntimePlatform::WindowsEditor);
    // The path holds the word twice: runDir/Assets/p/Assets has to become runDir/Assets/p/_run/,
    // which removing both would not give.
    fs::path project = runDir / "Assets" / "p";
    Application::set_dataPath((project / "Assets").string());
    MakeApp();
    std::string expected = project.string() + "/_run/";
    EXPECT_EQ(FileUtility::DirRoot2Path(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    engine->Quit();
}

}  // namespace
