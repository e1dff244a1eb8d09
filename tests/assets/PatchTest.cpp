#include <gtest/gtest.h>

#include <mutex>

#include "assets/AssetModelFactory.h"
#include "assets/EzTextAsset.h"
#include "assets/Patch.h"
#include "assets/RemoteContent.h"
#include "framework/GameApp.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/AssetComponentTypes.h"
#include "platform/addressables/Caching.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

struct Host : IScriptHost {
    int inits = 0;
    void Init(std::function<void()>) override { ++inits; }
    void Start() override {}
    void Update(float, float) override {}
    void OnPause(bool) override {}
    void Relsease(bool) override {}
};

const RemoteContent::Bundle kTen = RemoteContent::MakeBundle("ten", {{"t.txt", "ten"}});
const RemoteContent::Bundle kTwenty = RemoteContent::MakeBundle("twenty", {{"w.txt", "twenty"}});
constexpr const char* kServer = "http://server/content";

// The start-up road on a content folder with a fake content server: the
// application object with a Patch, and the progress bar's moves recorded.
struct PatchTest : ::testing::Test {
    RemoteContent content{"patch"};
    Host host;
    std::unique_ptr<Engine> engine;
    FakeTransport* server = nullptr;
    GameApp* app = nullptr;
    Patch* patch = nullptr;
    std::vector<std::pair<float, float>> moves;  // (target, seconds)
    std::mutex logLock;
    std::vector<std::string> lines;
    int receiver = Debug::AddReceiver([this](const std::string& m, const std::string&, LogType) {
        std::lock_guard<std::mutex> lock(logLock);
        if (m.rfind(" patch", 0) == 0) lines.push_back(m);
    });
    std::string catalog;

    void SetUp() override {
        Application::Reset();
        Application::set_persistentDataPath((content.root / "run").string());
        AppServices::Reset();
        AppServices::Get().scriptHost = &host;
        engine = std::make_unique<Engine>();
        RegisterAssetComponentTypes();
        Patch::Animator().DoSliderAnim = [this](Slider& s, float target, float seconds) {
            moves.emplace_back(target, seconds);
            s.set_value(target);
        };
        content.Settings(kServer);
        content.File("prefab/updateview.json", R"({ "name": "UpdateView", "children": [
            { "name": "frame", "children": [ { "name": "groupUpdate", "active": false, "children": [
                { "name": "bar", "components": [ { "type": "Slider" } ] } ] } ] } ] })");
        content.File("logic/appcfg.txt", "cfg");
        content.File("common/here.txt", "here");
        auto server = std::make_unique<FakeTransport>();
        this->server = server.get();
        Addressables::SetTransport(std::move(server));
        Caching::set_cachePath(content.Cache().string());
    }
    void TearDown() override {
        engine.reset();
        Debug::RemoveReceiver(receiver);
        Addressables::ResetForTests();
        ComponentRegistry::ResetForTests();
        AssetModelFactory::ResetForTests();
        Patch::ResetForTests();
        AppServices::Reset();
        Application::Reset();
        Tweens::Reset();
    }

    // Writes the catalog: the screen, the configuration, and the given "common" entries.
    void Catalog(const std::string& common, const std::string& bundles = "") {
        std::string entries =
            RemoteContent::Entry("prefab/panel/updateview", "GameObject", "ui", "prefab/updateview.json") +
            "," + RemoteContent::Entry("logic/appcfg", "TextAsset", "logic", "logic/appcfg.txt");
        catalog = content.Catalog(entries + (common.empty() ? "" : "," + common), bundles);
        server->Serve(std::string(kServer) + "/catalog.hash", RemoteContent::Sha(catalog));
    }
    void Launch() {
        ASSERT_TRUE(Addressables::Initialize(content.Content()));
        GameObject* go = GameObject::Create("App");
        go->SetActive(false);
        app = go->AddComponent<GameApp>();
        patch = GameObject::Create("Patch")->AddComponent<Patch>();
        app->Patch = patch;
        go->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    bool Logged(const std::string& line) {
        std::lock_guard<std::mutex> lock(logLock);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

}  // namespace

TEST_F(PatchTest, WithNothingToUpdateTheBarGlidesToTheEndAndTheGameStarts) {
    Catalog(RemoteContent::Entry("common/here", "TextAsset", "local", "common/here.txt", "common"));
    Launch();
    Frames(12);
    ASSERT_NE(patch->Progress(), nullptr);
    EXPECT_EQ(moves, (std::vector<std::pair<float, float>>{{0.2f, 1}, {1.0f, 5}}));
    for (const char* line :
         {" patch addressable local init completed ", " patch show updateview completed start checkupdate ",
          " patch CheckOpCompleted count 0", " patch get resList finished count 1",
          " patch check res update finished count 0 size 0"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_FALSE(Logged(" patch update res finished"));
    EXPECT_EQ(host.inits, 1);
    ASSERT_NE(app->AppConfig, nullptr);
    ASSERT_NE(app->AppConfig->Asset(), nullptr);
    EXPECT_EQ(app->AppConfig->Asset()->text(), "cfg");

    patch->TryDistroyUpdateView();
    EXPECT_EQ(patch->Progress(), nullptr);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
}

TEST_F(PatchTest, TheBarFollowsTheCatalogUpdateThenTheDownloadAndNeverMovesBack) {
    Catalog(RemoteContent::Entry("common/here", "TextAsset", "local", "common/here.txt", "common") + "," +
                RemoteContent::Entry("common/ten", "TextAsset", "ten", "t.txt", "common") + "," +
                RemoteContent::Entry("common/twenty", "TextAsset", "twenty", "w.txt", "common"),
            RemoteContent::BundleJson(kTen, 10) + "," + RemoteContent::BundleJson(kTwenty, 20));
    // The server has a newer catalog: the same one with its entries in another order.
    std::string served = catalog + " ";
    server->Serve(std::string(kServer) + "/catalog.hash", RemoteContent::Sha(served));
    server->Serve(std::string(kServer) + "/catalog.json", served);
    server->Serve(std::string(kServer) + "/bundles/ten.zip", kTen.zip);
    server->Serve(std::string(kServer) + "/bundles/twenty.zip", kTwenty.zip);
    Launch();
    server->hold = true;
    Frames(8);
    ASSERT_EQ(server->held.size(), 1u);  // the hash: the check waits
    server->AnswerHeld();
    Frames(2);
    ASSERT_EQ(server->held.size(), 1u);  // the catalog
    server->held[0].progress(50, 100);
    Frames(1);
    Slider* bar = patch->Progress();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->value(), 0.15f);
    server->AnswerHeld();
    Frames(6);
    EXPECT_TRUE(Logged(" patch update catalog finished"));
    EXPECT_TRUE(Logged(" patch check res update finished count 2 size 30"));
    ASSERT_EQ(server->held.size(), 1u);  // the first bundle
    server->AnswerHeld();                // 10 of 30
    ASSERT_EQ(server->held.size(), 1u);
    server->held[0].progress(5, -1);  // 15 of 30
    Frames(1);
    EXPECT_FLOAT_EQ(bar->value(), 0.55f);
    server->held[0].progress(2, -1);  // a report that falls back
    Frames(1);
    EXPECT_FLOAT_EQ(bar->value(), 0.55f);

    patch->UpdateFinish = true;
    server->held[0].progress(20, -1);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->value(), 0.55f);
    server->AnswerHeld();
    Frames(3);
    EXPECT_TRUE(Logged(" patch update res finished"));
    EXPECT_EQ(host.inits, 1);
    // 0.15 during the catalog update, a glide to 0.3 after it, the download's
    // steps, and the final glide was never started once the screen was done.
    EXPECT_EQ(moves, (std::vector<std::pair<float, float>>{{0.15f, 0.1f}, {0.3f, 1}, {0.55f, 0.1f}}));
}

TEST_F(PatchTest, WithoutAHookTheBarGlidesThroughTheTweenLibrary) {
    Patch::ResetForTests();
    Catalog("");
    Launch();
    Frames(8);
    Slider* bar = patch->Progress();
    ASSERT_NE(bar, nullptr);
    float before = bar->value();
    for (int i = 0; i < 3; ++i) {
        static_cast<ManualClock&>(engine->clock()).Advance(0.1);
        engine->Step();
    }
    EXPECT_GT(bar->value(), before);
    EXPECT_LT(bar->value(), 1.0f);
}

TEST_F(PatchTest, AMissingScreenAndAnUnreachableServerStillStartTheGame) {
    Catalog("");
    content.Catalog(RemoteContent::Entry("logic/appcfg", "TextAsset", "logic", "logic/appcfg.txt"));
    server->files.clear();  // no hash, no catalog: the check fails
    Launch();
    Frames(10);
    EXPECT_EQ(patch->Progress(), nullptr);
    EXPECT_FALSE(Logged(" patch CheckOpCompleted count 0"));
    EXPECT_TRUE(Logged(" patch get resList finished count 0"));
    EXPECT_EQ(host.inits, 1);
}
