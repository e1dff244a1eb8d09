/*
 * Checks what ResManager tells a callback about a label's download, with a fake transport in place
 * of the network. A test writes a catalog, initialises Addressables on it and then steps the
 * engine by hand, since queued work moves on with the frames. The callbacks record triples of
 * done, percent and size, which are compared with the expected list, so a report too many fails as
 * well as one too few. Addressables, the asset factory, ResManager and PlayerPrefs keep static
 * state, which the teardown resets between tests.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "assets/AssetModelFactory.h"
#include "assets/RemoteContent.h"
#include "assets/ResManager.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/Caching.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"

using namespace platform;

namespace {

const RemoteContent::Bundle kTen = RemoteContent::MakeBundle("ten", {{"t.txt", "ten"}});
constexpr const char* kServer = "http://server/content";

struct ResManagerTest : ::testing::Test {
    RemoteContent content{"resmanager"};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    // Borrowed: Addressables owns the transport after SetUp, so this must not be used once
    // TearDown has reset it.
    FakeTransport* server = nullptr;

    void SetUp() override {
        auto t = std::make_unique<FakeTransport>();
        // Taken before the move, which leaves `t` empty.
        server = t.get();
        Addressables::SetTransport(std::move(t));
        Caching::set_cachePath(content.Cache().string());
        content.Settings(kServer);
        content.File("common/here.txt", "here");
    }
    void TearDown() override {
        engine.reset();
        Addressables::ResetForTests();
        AssetModelFactory::ResetForTests();
        ResManager::ResetForTests();
        PlayerPrefs::Reset();
    }
    void Catalog(const std::string& entries, const std::string& bundles) {
        content.Catalog(entries, bundles);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
};

}  // namespace

TEST_F(ResManagerTest, LabelsThatAreMissingCachedOrDownloadingAreReportedOnce) {
    // Label "cached" has a local file and label "world" a file in the bundle "ten". The 100 given
    // for that bundle is the size the callbacks report later.
    Catalog(RemoteContent::Entry("world/here", "TextAsset", "local", "common/here.txt", "cached") + "," +
                RemoteContent::Entry("world/ten", "TextAsset", "ten", "t.txt", "world"),
            RemoteContent::BundleJson(kTen, 100));
    server->Serve(std::string(kServer) + "/bundles/ten.zip", kTen.zip);
    ASSERT_TRUE(Addressables::Initialize(content.Content()));
    std::vector<std::tuple<bool, float, int64_t>> calls;
    auto record = [&](bool done, float percent, int64_t size) { calls.emplace_back(done, percent, size); };
    // Starts at -1 so that the 0 expected after the failed lookup must have been written by
    // GetDownloadPercent.
    float percent = -1;

    ResManager::TryDownLoadRes("nothing", record);
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::tuple<bool, float, int64_t>>{{true, 1, 1}}));
    EXPECT_EQ(ResManager::Find("nothing"), nullptr);
    EXPECT_FALSE(ResManager::GetDownloadPercent("nothing", percent));
    EXPECT_EQ(percent, 0);

    calls.clear();
    ResManager::TryDownLoadRes("cached", record);
    Frames(3);
    // No frame runs after this second request, so its report has to come from within the call.
    ResManager::TryDownLoadRes("cached", record);
    EXPECT_EQ(calls, (std::vector<std::tuple<bool, float, int64_t>>{{true, 1, 1}, {true, 1, 1}}));
    EXPECT_EQ(PlayerPrefs::GetInt("cached"), 1);

    calls.clear();
    // The transport keeps the request open, which lets the test look at the label in mid-download
    // and set its progress by hand.
    server->hold = true;
    ResManager::TryDownLoadRes("world", record);
    Frames(4);
    ASSERT_EQ(calls, (std::vector<std::tuple<bool, float, int64_t>>{{false, 0, 100}}));
    ASSERT_EQ(server->held.size(), 1u);
    server->held[0].progress(42, -1);
    EXPECT_FALSE(ResManager::GetDownloadPercent("world", percent));
    EXPECT_FLOAT_EQ(percent, 0.42f);
    // While the download runs, a further request is answered at once with the current state: 42 of
    // 100 arrives as 0.42.
    ResManager::TryDownLoadRes("world", record);
    EXPECT_EQ(calls.back(), std::make_tuple(false, 0.42f, int64_t(100)));
    server->AnswerHeld();
    EXPECT_TRUE(ResManager::GetDownloadPercent("world", percent));
    EXPECT_EQ(percent, 100);
    ResManager::TryDownLoadRes("world", record);
    EXPECT_EQ(calls.back(), std::make_tuple(true, 1.0f, int64_t(100)));
}

// A request while the label's sizes are still being asked replaces the
// callback: only the latest one hears how the label went.
TEST_F(ResManagerTest, ALaterRequestBeforeTheDownloadStartsReplacesTheCallback) {
    Catalog(RemoteContent::Entry("world/here", "TextAsset", "local", "common/here.txt", "cached") + "," +
                RemoteContent::Entry("world/ten", "TextAsset", "ten", "t.txt", "world"),
            RemoteContent::BundleJson(kTen, 100));
    server->Serve(std::string(kServer) + "/bundles/ten.zip", kTen.zip);
    server->hold = true;
    ASSERT_TRUE(Addressables::Initialize(content.Content()));
    using Calls = std::vector<std::tuple<bool, float, int64_t>>;
    struct Case {
        const char* label;
        Calls second;
    } cases[] = {{"cached", {{true, 1, 1}}}, {"world", {{false, 0, 100}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Calls first, second;
        ResManager::TryDownLoadRes(c.label, [&](bool d, float p, int64_t s) { first.emplace_back(d, p, s); });
        // Stops as soon as the label has a record, before its download can start. The bound of ten
        // frames turns a missing record into a failed assertion instead of an endless loop.
        for (int i = 0; i < 10 && !ResManager::Find(c.label); ++i) Frames(1);
        const ResManager::DownloadInfo* info = ResManager::Find(c.label);
        ASSERT_TRUE(info);
        ASSERT_FALSE(info->IsDownloading || info->IsFinished);
        ResManager::TryDownLoadRes(c.label,
                                   [&](bool d, float p, int64_t s) { second.emplace_back(d, p, s); });
        // The second request gets no answer inside the call, because the sizes are not known yet.
        EXPECT_EQ(second, Calls{});
        Frames(4);
        EXPECT_EQ(first, Calls{});
        // "cached" has nothing to fetch and ends as done, while "world" is held by the transport
        // and gets as far as its first report, 0 of 100.
        EXPECT_EQ(second, c.second);
    }
}
