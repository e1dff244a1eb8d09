#include <gtest/gtest.h>

#include "assets/AssetModelFactory.h"
#include "assets/LodexEx.h"
#include "assets/RemoteContent.h"
#include "assets/RemoteTextDataProvider.h"
#include "platform/addressables/Addressables.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"

using namespace platform;

namespace {

struct LodexExTest : ::testing::Test {
    RemoteContent content{"lodex"};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    FakeTransport* server = nullptr;
    std::vector<std::string> warnings;
    int receiver = Debug::AddReceiver([this](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Warning) warnings.push_back(m);
    });

    void SetUp() override {
        auto t = std::make_unique<FakeTransport>();
        server = t.get();
        Addressables::SetTransport(std::move(t));
        content.File("text/a.txt", "a");
    }
    void TearDown() override {
        engine.reset();
        Debug::RemoveReceiver(receiver);
        Addressables::ResetForTests();
        AssetModelFactory::ResetForTests();
        PlayerPrefs::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // The text a provider answers, with whether it succeeded.
    static std::pair<bool, std::string> Ask(TextDataProvider& p, const std::string& id) {
        std::pair<bool, std::string> got{false, "(no answer)"};
        p.Provide(std::make_shared<ProvideHandle>(
            id, [&](bool ok, std::optional<std::string> text, const std::string&) {
                got = {ok, text.value_or("")};
            }));
        return got;
    }
};

}  // namespace

TEST_F(LodexExTest, LocalInitialisationAnswersTheCatalogHashFromTheLocalFile) {
    content.Settings("http://server/content");
    std::string catalog = content.Catalog(RemoteContent::Entry("text/a", "TextAsset", "local", "text/a.txt"));
    Addressables::SetRuntimePath(content.Content());
    auto init = LodexEx::LocalInitializeAsync();
    EXPECT_FALSE(init.IsDone());
    Frames(2);
    EXPECT_EQ(init.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(Addressables::IsInitialized());

    ASSERT_EQ(Addressables::ResourceProviders().size(), 1u);
    auto provider = std::dynamic_pointer_cast<RemoteTextDataProvider>(Addressables::ResourceProviders()[0]);
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(provider->DisableUpdate);
    EXPECT_EQ(provider->LocalHashPath, "{RuntimePath}/catalog.hash");
    EXPECT_EQ(Ask(*provider, "http://server/content/catalog.hash"),
              std::make_pair(true, RemoteContent::Sha(catalog)));
    EXPECT_TRUE(server->asked.empty());

    provider->LocalHashPath = "{RuntimePath}/../../outside.hash";  // not a file of the content
    EXPECT_EQ(Ask(*provider, "x"), std::make_pair(true, std::string("remote text")));

    provider->DisableUpdate = false;
    server->Serve("http://server/content/catalog.hash", "remote hash");
    EXPECT_EQ(Ask(*provider, "http://server/content/catalog.hash"),
              std::make_pair(true, std::string("remote hash")));
}

TEST_F(LodexExTest, SettingsWithOneCatalogLocationLeaveTheLocalHashUnset) {
    content.File("settings.json",
                 R"({ "catalogLocations": [ { "id": "MainCatalog", "internalId": "catalog.json" } ] })");
    content.Catalog("");
    Addressables::SetRuntimePath(content.Content());
    auto init = LodexEx::LocalInitializeAsync();
    Frames(2);
    EXPECT_EQ(init.Status(), AsyncOperationStatus::Succeeded);
    auto provider =
        std::dynamic_pointer_cast<RemoteTextDataProvider>(Addressables::ResourceProviders().at(0));
    EXPECT_EQ(provider->LocalHashPath, "");
    EXPECT_EQ(Ask(*provider, "x"), std::make_pair(true, std::string("remote text")));
}

TEST_F(LodexExTest, RealInitialisationTakesTheFirstMainCatalogThatLoads) {
    content.File("settings.json", R"({ "catalogLocations": [
        { "id": "Other", "internalId": "catalog.json" },
        { "id": "LodexMainContentCatalog", "internalId": "{RuntimePath}/broken.json" },
        { "id": "LodexMainContentCatalog", "internalId": "{RuntimePath}/catalog.json" } ] })");
    content.File("broken.json", "{");
    content.Catalog(RemoteContent::Entry("text/a", "TextAsset", "local", "text/a.txt"));
    ASSERT_TRUE(Addressables::Initialize(content.Content()));
    PlayerPrefs::SetString("LodexRuntimeDataPath", "old");

    auto init = LodexEx::RealInitializeAsync("");
    EXPECT_FALSE(Addressables::IsInitialized());
    EXPECT_FALSE(PlayerPrefs::HasKey("LodexRuntimeDataPath"));
    Frames(2);
    ASSERT_EQ(init.Status(), AsyncOperationStatus::Succeeded) << init.OperationException();
    EXPECT_NE(init.Result()->Find("text/a"), nullptr);
    EXPECT_NE(Addressables::Catalog().Find("text/a"), nullptr);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LodexExTest, RealInitialisationFailsWithTheReasonItCouldNotStart) {
    struct Case {
        std::string settings;  // empty: no settings file
        std::string warning;
    } cases[] = {
        {"", "Lodex - RealInit Unable to load runtime data at location "},
        {R"({ "catalogLocations": [ { "id": "MainCatalog", "internalId": "catalog.json" } ] })",
         "Lodex - RealInit Unable to find any catalog locations in the runtime data."},
        {R"({ "catalogLocations": [ { "id": "LodexMainContentCatalog", "internalId": "missing.json" } ] })",
         "Lodex - RealInit initialization failed."},
    };
    Addressables::SetRuntimePath(content.Content());
    for (const Case& c : cases) {
        std::filesystem::remove(content.Content() / "settings.json");
        if (!c.settings.empty()) content.File("settings.json", c.settings);
        warnings.clear();
        auto init = LodexEx::RealInitializeAsync("");
        Frames(2);
        EXPECT_EQ(init.Status(), AsyncOperationStatus::Failed) << c.warning;
        ASSERT_EQ(warnings.size(), 1u) << c.warning;
        EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
    }
}
