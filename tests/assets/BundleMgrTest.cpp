#include "assets/AssetsFixture.h"
#include "platform/addressables/TextAsset.h"

using platform::Addressables;
using platform::AssetReferenceT;
using platform::TextAsset;

namespace {

struct BundleMgrTest : AssetsTest {
    BundleMgr* queue = nullptr;
    void SetUp() override {
        AssetsTest::SetUp();
        queue = AddQueue();
    }
    // A loaded reference of `key`, handed to the queue now.
    void QueueLoaded(const std::string& key) {
        auto ref = std::make_shared<AssetReferenceT<TextAsset>>(key);
        ref->LoadAssetAsync();
        Frame(1);
        queue->AddDelete(ref);
    }
};

TEST_F(BundleMgrTest, PassesStartAfterMoreThanFiveSecondsOfFrameTime) {
    for (int frame = 1; frame <= 5; ++frame) Frame(1);
    EXPECT_EQ(engine->liveRoutineCount(), 0);  // a sum of exactly 5 starts nothing
    Frame(1);
    EXPECT_EQ(engine->liveRoutineCount(), 1);  // the sixth frame starts a pass
    Frame(1);
    EXPECT_EQ(engine->liveRoutineCount(), 0);
}

TEST_F(BundleMgrTest, EntriesAreReleasedByThePassStrictlyAfterTheirDueTime) {
    // With one-second frames the passes release at real times 7, 13, 19, 25, 31.
    RunUntil(3);
    QueueLoaded("text/hello");  // queued at 4, due at 19
    RunUntil(9);
    QueueLoaded("text/other");  // queued at 10, due at 25
    RunUntil(19);
    EXPECT_EQ(queue->WaitingCount(), 2u);  // 19 is not past 19
    RunUntil(25);
    EXPECT_EQ(queue->WaitingCount(), 1u);
    EXPECT_EQ(Addressables::ReferenceCount("text/hello"), 0);
    EXPECT_EQ(Addressables::ReferenceCount("text/other"), 1);
    RunUntil(31);
    EXPECT_EQ(queue->WaitingCount(), 0u);
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
}

TEST_F(BundleMgrTest, AFrozenGameQueuesForeverButAForcedCleanStillReleases) {
    QueueLoaded("text/hello");
    platform::Time::set_timeScale(0);
    RunUntil(100);
    EXPECT_EQ(engine->liveRoutineCount(), 0);
    EXPECT_EQ(queue->WaitingCount(), 1u);
    queue->GC(false);  // leaves the queue alone
    EXPECT_EQ(queue->WaitingCount(), 1u);
    EXPECT_EQ(Addressables::LoadedKeyCount(), 1);
    queue->GC(true);
    EXPECT_EQ(queue->WaitingCount(), 0u);
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
}

TEST_F(BundleMgrTest, TheQueueIsTheReleaseSinkOnlyWhileItLives) {
    EXPECT_EQ(IAssetReleaseSink::Current(), queue);
    platform::Destroy(queue->gameObject());
    Frame();
    EXPECT_EQ(IAssetReleaseSink::Current(), nullptr);
}

}  // namespace
