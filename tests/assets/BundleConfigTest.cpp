#include <gtest/gtest.h>

#include <mutex>
#include <utility>

#include "assets/BundleConfig.h"
#include "assets/BundleLoadProgress.h"
#include "assets/DataType.h"
#include "assets/RemoteContent.h"
#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "platform/engine/Application.h"

using platform::Application;

namespace {

struct BundleConfigTest : ::testing::Test {
    struct Capture : ILogger {
        std::vector<std::string> errors;
        void Log(const std::string& m, const std::string&, LogType t) override {
            if (t == LogType::Error || t == LogType::Exception) errors.push_back(m);
        }
        void Release() override {}
    } log;
    RemoteContent dirs{"bundleinfo"};

    void SetUp() override {
        EzDebug::SetLogger(&log);
        Application::set_streamingAssetsPath((dirs.root / "streaming").string());
        FileUtility::SetDirRoot2Path((dirs.root / "run").string());
    }
    void TearDown() override {
        EzDebug::SetLogger(nullptr);
        FileUtility::ResetForTests();
        Application::Reset();
        PackTool::DataType::ResetForTests();
    }
};

}  // namespace

TEST_F(BundleConfigTest, LinesReadAndWriteBackInTheSameForm) {
    struct Case {
        const char* line;
        const char* path;
        const char* main;
        AssetType type;
        size_t deps;  // -1: none at all
        const char* kind;
    } cases[] = {
        {"a/b:main,1:c/d,e/f", "a/b", "main", AssetType::GAMEOBJ, 2, "GameObject"},
        {"a/b:main,2:", "a/b", "main", AssetType::TEXTURE, size_t(-1), "Texture2D"},
        {"s:tex,x:", "s", "tex", AssetType::OBJECT, size_t(-1), "Object"},
        {"s:level,10:", "s", "level", AssetType::SCENE, size_t(-1), "Object"},
        {"s:m,9:x:ignored", "s", "m", AssetType::SHADER, 1, "Shader"},
    };
    for (const Case& c : cases) {
        auto info = BundleInfo::ParseString(c.line);
        ASSERT_NE(info, nullptr) << c.line;
        EXPECT_EQ(info->Path, c.path);
        EXPECT_EQ(info->MainName, c.main);
        EXPECT_EQ(info->Type, c.type);
        EXPECT_EQ(info->Depends ? info->Depends->size() : size_t(-1), c.deps) << c.line;
        EXPECT_STREQ(info->GetAssetType(), c.kind);
    }
    EXPECT_EQ(BundleInfo::ParseString("a/b:main,1:c/d,e/f")->ToString(), "a/b:main,1:c/d,e/f");
    EXPECT_EQ(BundleInfo::ParseString("a/b:main,2:")->ToString(), "a/b:main,2:");
    EXPECT_EQ(BundleInfo::ParseString("a/b:main,1"), nullptr);
    EXPECT_EQ(BundleInfo::ParseString(""), nullptr);
    EXPECT_THROW(BundleInfo::ParseString("a/b:main:c"), std::invalid_argument);
}

TEST_F(BundleConfigTest, TheFileIsFoundInTheWritableRootFirstAndTheFirstLineOfAPathWins) {
    RemoteContent::Write(dirs.root / "streaming/ArtRes/bundle.info", "packaged:m,1:\n");
    BundleConfig config;
    config.Init(true);
    EXPECT_NE(config.GetInfo("packaged", false), nullptr);

    RemoteContent::Write(dirs.root / "run/ArtRes/bundle.info", "a:first,1:\r\n\n  \na:second,2:\nb:x,3:a\n");
    config.Init(true);
    EXPECT_EQ(config.GetInfo("packaged", false), nullptr);
    EXPECT_EQ(log.errors, std::vector<std::string>{"packaged BundleInfo not find"});
    EXPECT_EQ(config.GetInfo("a", false)->MainName, "first");
    EXPECT_EQ(config.Count(), 2u);

    config.Init(std::vector<std::string>{"a:first,1:", "a:second,2:"});
    EXPECT_EQ(config.GetInfo("a", false)->MainName, "second");

    const BundleInfo* manifest = config.GetInfo("ArtRes", true);
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->Type, AssetType::MANIFEST);
    EXPECT_EQ(manifest->MainName, BundleInfo::MANIFEST_MAIN_NAME);
    EXPECT_EQ(config.GetInfo("ArtRes", false), manifest);

    // A bad line ends the import, keeping what came before it.
    RemoteContent::Write(dirs.root / "run/bad.info", "ok:m,1:\nbroken:nocomma:\nlater:m,1:\n");
    log.errors.clear();
    BundleConfig partial;
    partial.Import((dirs.root / "run/bad.info").string());
    partial.Import((dirs.root / "run/missing.info").string());
    EXPECT_EQ(partial.Count(), 1u);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(BundleConfigTest, LoadProgressAndChannelLabels) {
    EXPECT_EQ(BundleLoadProgress().GetLoadingProgress(), 1.0f);
    BundleLoadProgress p;
    p.allNeedBundles.resize(2);  // nothing done yet
    EXPECT_EQ(p.GetLoadingProgress(), 0.0f);

    const std::pair<const char*, const char*> labels[] = {
        {"ChannelId", "渠道标记"},          {"appId", "App Id"},
        {"store_key", "Store Key"},         {"social_app_id", "Social Key"},
        {"ad_network_id", "AdNetwork Key"}, {"unknown_key", "unknown_key"},
    };
    for (const auto& [key, label] : labels) EXPECT_EQ(PackTool::DataType::GetDataTypeName(key), label) << key;
}
