/*
 * Runs the script functions that act on the whole application: logging, the application config,
 * saved files, quitting, and the choice and effect of quality presets. Each test calls LuaUtility
 * from Lua and then reads the result from the C++ side, in the log, on disk or in the platform's
 * settings. Functions that need the running game are tried first without it and again after
 * StartApp, which must come before any call expected to succeed there. Much of the state is global
 * to the process, so tests reset or set it just before use.
 */
#include "FacadeTest.h"
#include "platform/engine/Debug.h"
#include "framework/GameApp.h"
#include "platform/engine/GameObject.h"

namespace {

namespace fs = std::filesystem;
using hosttest::FacadeTest;
using hosttest::Zip;
using platform::LogType;

struct FacadeAppTest : FacadeTest {
    GameApp* StartApp() {
        auto* go = platform::GameObject::Create("App");
        // The object stays inactive until the component is on it, so the application starts at the
        // second SetActive and not halfway through the setup.
        go->SetActive(false);
        auto* app = go->AddComponent<GameApp>();
        go->SetActive(true);
        // Set after activation, so the fixture's log is the one in place whatever the start did.
        EzDebug::SetLogger(&log);
        return app;
    }
    void TearDown() override {
        // The engine quits before the base class takes down what the fixture set up.
        if (engine) engine->Quit();
        FacadeTest::TearDown();
    }
};

TEST_F(FacadeAppTest, LogWritesByLevelAndAlwaysFeedsTheCrashLog) {
    std::vector<std::string> crash;
    LuaUtility::SetCrashReportLog([&](const std::string& text) { crash.push_back(text); });
    // What a strict run stops at: error, assert and exception lines.
    std::vector<std::string> errors;
    platform::Debug::SetErrorObserver([&](const std::string& text) { errors.push_back(text); });
    struct Case {
        int level;
        std::optional<LogType> type;
    };
    // Levels 0 to 2 share the plain log type, and the numbers on either side of 0 to 6 write no
    // line at all.
    std::vector<Case> cases = {{-1, {}},
                               {0, LogType::Log},
                               {1, LogType::Log},
                               {2, LogType::Log},
                               {3, LogType::Warning},
                               {4, LogType::Assert},
                               {5, LogType::Error},
                               {6, LogType::Exception},
                               {7, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        log.Clear();
        std::string text = "line " + std::to_string(c.level);
        Run("LuaUtility.Log(" + std::to_string(c.level) + ", '" + text + "')");
        auto lines = log.All();
        if (c.type) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].first, *c.type);
            EXPECT_EQ(lines[0].second, text);
        } else {
            EXPECT_TRUE(lines.empty());
        }
        ASSERT_FALSE(crash.empty());
        // Holds for -1 and 7 too: the crash log gets the text even where the normal log stays
        // empty.
        EXPECT_EQ(crash.back(), text);
    }
    EXPECT_EQ(crash.size(), cases.size());
    // The observer refers to the local vector, so it is removed before that goes out of scope.
    platform::Debug::SetErrorObserver({});
    // The warning of level 3 is not among them.
    EXPECT_EQ(errors, (std::vector<std::string>{"line 4", "line 5", "line 6"}));
    log.Clear();
    Run("LuaUtility.ManualUpdateLog('by hand')");
    EXPECT_EQ(log.All(), (std::vector<std::pair<LogType, std::string>>{{LogType::Log, "by hand"}}));
    EXPECT_FALSE(Value<bool>("LuaUtility.IsQoroDebug()"));
}

TEST_F(FacadeAppTest, AppConfigIsDecipheredFromTheApplicationsAsset) {
    EXPECT_NE(ErrorIn("LuaUtility.GetAppConfig()").find("needs the game application"), std::string::npos);
    GameApp* app = StartApp();
    EXPECT_EQ(Value<std::string>("LuaUtility.GetAppConfig()"), "");  // no asset held

    std::string config = R"({"server":"127.0.0.1"})";
    std::vector<uint8_t> file(config.begin(), config.end());
    FileUtility::EncryptBytes(file);
    // Added after the encryption, so these four bytes are not enciphered; the config must come
    // back without them.
    file.insert(file.begin(), {0, 0, 0, 0});  // whatever the marker holds
    Content(Zip({{"x.lua", ""}}), {},
            {{R"({ "key": "logic/appcfg", "type": "TextAsset", "bundle": "logic", "path": "appcfg.bytes" })",
              "appcfg.bytes", std::string(file.begin(), file.end())}});
    app->AppConfig = std::make_shared<EzTextAsset>();
    app->AppConfig->Load("logic/appcfg", nullptr);
    // Loading finishes on a later frame. The loop stops as soon as the asset is there and gives up
    // after three frames.
    for (int i = 0; i < 3 && !app->AppConfig->Asset(); ++i) Frame();
    EXPECT_EQ(Value<std::string>("LuaUtility.GetAppConfig()"), config);
}

TEST_F(FacadeAppTest, SaveStrWritesUnderTheWritableRoot) {
    StartApp();
    Run("LuaUtility.SaveStr('plain text', 'plain.txt', false)");
    Run("LuaUtility.SaveStr('secret text', 'secret.txt', true)");
    Run("LuaUtility.SaveStr('escape', '../outside.txt', false)");
    fs::path root = FileUtility::DirRoot2Path();
    // The flag has to match the one given to SaveStr: false reads the file as it is, true
    // deciphers it.
    EXPECT_EQ(FileUtility::GetStrFromPath((root / "plain.txt").string(), false), "plain text");
    EXPECT_EQ(FileUtility::GetStrFromPath((root / "secret.txt").string(), true), "secret text");
    // Looks one level above the root, where '../outside.txt' would have landed.
    EXPECT_FALSE(fs::exists(root.parent_path() / "outside.txt"));
    Run("LuaUtility.SetPlayerPrefsString('name', 'value')");
    EXPECT_EQ(platform::PlayerPrefs::GetString("name"), "value");
}

TEST_F(FacadeAppTest, GameQuitClearsTheImageCacheAndQuits) {
    fs::path cache = fs::path(platform::Application::persistentDataPath()) / "ImageCache";
    // A file inside makes the folder non-empty, so the test covers removing contents and folder
    // together.
    Write(cache / "42", "png");
    Run("LuaUtility.GameQuit()");
    EXPECT_FALSE(fs::exists(cache));
    EXPECT_TRUE(platform::Application::quitRequested());
}

TEST_F(FacadeAppTest, HidePatchViewNeedsTheGameApplication) {
    EXPECT_NE(ErrorIn("LuaUtility.HidePatchView()").find("needs the game application"), std::string::npos);
    StartApp();
    EXPECT_EQ(ErrorIn("LuaUtility.HidePatchView()"), "");  // no content update: nothing to hide
}

TEST_F(FacadeAppTest, DefaultQualityFollowsTheDeviceLevel) {
    using Info = HardwareInfo::SimpleHardWareInfo;
    Info reference = Info::Reference();  // scores 100: MID
    Info strong = reference;
    strong.gpuMemory = 2048, strong.gpuShaderLevel = 100, strong.maxTextureSize = 32768;
    strong.processorFrequency = 4096, strong.systemMemory = 6144;  // scores 400: HIGH
    Info weak = reference;
    weak.systemMemory = 2048;  // LOW whatever the score
    struct Case {
        Info device;
        int quality;
    };
    // A lower number is a better quality: 1 is HIGH, 2 is MID and 3 is LOW.
    for (const Case& c : {Case{reference, 2}, Case{strong, 1}, Case{weak, 3}}) {
        HardwareInfo::Instance().userConfig = c.device;
        EXPECT_EQ(Value<int>("LuaUtility.GetDefaultQuality()"), c.quality);
    }
    // Relies on the weak device of the last case still being the configured one.
    EXPECT_NE(Value<std::string>("LuaUtility.GetHardwareInfo()").find("lev = LOW"), std::string::npos);
    // Checks three constants at once: 1 * 100 + 2 * 10 + 3 = 123.
    EXPECT_EQ(Value<int>("GameQuality.HIGH * 100 + GameQuality.MID * 10 + GameQuality.LOW"), 123);
}

TEST_F(FacadeAppTest, QualityPresetsSetRenderTerrainAndResolution) {
    using platform::QualityPresets;
    using platform::ShadowQuality;
    struct Case {
        int quality;
        int lod, textureLimit;
        ShadowQuality shadows;
        int width, height;  // from 1000 x 500
        float pixelError, basemap;
        bool terrainShadows;
    };
    // Quality 2 scales the screen by 0.85 (1000 x 500 to 850 x 425) and quality 3 by 0.7 (700 x
    // 350). The numbers 0 and 9 name no preset and give the same values as 1.
    for (const Case& c : {Case{0, 500, 0, ShadowQuality::All, 1000, 500, 50, 1000, true},
                          Case{1, 500, 0, ShadowQuality::All, 1000, 500, 50, 1000, true},
                          Case{2, 400, 1, ShadowQuality::HardOnly, 850, 425, 120, 230, true},
                          Case{3, 300, 2, ShadowQuality::Disable, 700, 350, 200, 30, false},
                          Case{9, 500, 0, ShadowQuality::All, 1000, 500, 50, 1000, true}}) {
        SCOPED_TRACE(c.quality);
        // Every case starts from fresh settings, a new terrain and the full resolution; otherwise
        // values and scaling of the case before would show through.
        QualityPresets::Reset();
        QualityPresets::set_activeTerrain(platform::TerrainQuality{});
        platform::Screen::SetResolution(1000, 500);
        Run("LuaUtility.SetQuality(" + std::to_string(c.quality) + ")");
        const platform::RenderQuality& r = QualityPresets::render();
        EXPECT_EQ(r.globalMaximumLOD, c.lod);
        EXPECT_EQ(r.masterTextureLimit, c.textureLimit);
        EXPECT_EQ(r.shadows, c.shadows);
        EXPECT_EQ(platform::Screen::width(), c.width);
        EXPECT_EQ(platform::Screen::height(), c.height);
        EXPECT_EQ(QualityPresets::activeTerrain()->heightmapPixelError, c.pixelError);
        EXPECT_EQ(QualityPresets::activeTerrain()->basemapDistance, c.basemap);
        EXPECT_EQ(QualityPresets::activeTerrain()->castShadows, c.terrainShadows);
    }
    EXPECT_EQ(QualityPresets::render().shadowCascades, 2);
    QualityPresets::Reset();  // no terrain: the terrain preset does nothing
    Run("LuaUtility.RefreshQuality(3)");
    EXPECT_EQ(QualityPresets::activeTerrain(), nullptr);
}

}  // namespace
