#include "assets/AssetModel.h"
#include "assets/AssetsFixture.h"
#include "assets/EzTextAsset.h"

using platform::Addressables;
using platform::GameObject;

namespace {

struct GameObjPoolTest : AssetsTest {
    BundleMgr* queue = nullptr;
    GameObjPool* pool = nullptr;
    void SetUp() override {
        AssetsTest::SetUp();
        queue = AddQueue();
        pool = AddPool();
    }
    // A model of `key` loaded to completion.
    std::unique_ptr<AssetModel> Loaded(const std::string& key) {
        auto m = std::make_unique<AssetModel>(key);
        m->Load({});
        if (!m->GameObj()) Frame(1);
        return m;
    }
};

TEST_F(GameObjPoolTest, AParkedInstanceComesBackActiveAndAtOnce) {
    AssetModel first("prefab/panel");
    int calls = 0;
    first.Load([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frame();
    ASSERT_EQ(calls, 1);
    GameObject* go = first.GameObj();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(first.Trans(), go->transform());
    EXPECT_EQ(pool->Group("prefab/panel"), nullptr);  // no group until the first park

    first.Release(true);
    EXPECT_EQ(first.GameObj(), nullptr);
    ASSERT_NE(pool->Group("prefab/panel"), nullptr);
    EXPECT_EQ(pool->Group("prefab/panel")->Count(), 1u);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), pool->CachedTrans());
    first.Release(true);  // a second release does nothing
    EXPECT_EQ(pool->Group("prefab/panel")->Count(), 1u);

    AssetModel again("prefab/panel");
    again.Load([&] { ++calls; });
    EXPECT_EQ(calls, 2);  // before Load returned
    EXPECT_EQ(again.GameObj(), go);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(again.AssetRef(), pool->Group("prefab/panel")->AssetRef());
    EXPECT_EQ(Addressables::LiveInstanceCount(), 1);
}

TEST_F(GameObjPoolTest, ParkedInstancesGoOutOldestFirstThenNewOnesAreMade) {
    auto a = Loaded("prefab/panel");
    auto b = Loaded("prefab/panel");
    GameObject* goA = a->GameObj();
    GameObject* goB = b->GameObj();
    a->Release(true);
    b->Release(true);
    EXPECT_EQ(Loaded("prefab/panel")->GameObj(), goA);
    EXPECT_EQ(Loaded("prefab/panel")->GameObj(), goB);

    AssetModel third("prefab/panel");
    third.Load({});  // the group is empty: a new instance, through the group's reference
    ASSERT_NE(third.GameObj(), nullptr);
    EXPECT_NE(third.GameObj(), goA);
    EXPECT_NE(third.GameObj(), goB);
    EXPECT_EQ(third.AssetRef(), pool->Group("prefab/panel")->AssetRef());
    Frame(1);
    RunUntil(7);  // the first clean: the empty group goes
    EXPECT_EQ(pool->Group("prefab/panel"), nullptr);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 3);
}

TEST_F(GameObjPoolTest, ReleaseWithoutKeepDestroysTheInstanceAndQueuesTheReference) {
    auto m = Loaded("prefab/panel");
    GameObject* go = m->GameObj();
    m->Release(false);
    m->Release(false);
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_EQ(queue->WaitingCount(), 1u);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
    EXPECT_EQ(Addressables::ReferenceCount("prefab/panel"), 0);
    EXPECT_EQ(pool->Group("prefab/panel"), nullptr);
}

TEST_F(GameObjPoolTest, ReleaseBeforeArrivalParksOrReleasesAsTheGroupDecides) {
    int calls = 0;
    AssetModel early("prefab/panel");
    early.Load([&] { ++calls; });
    early.Release(true);  // no group yet: parked on arrival
    EXPECT_EQ(early.AsyncOp().operation(), nullptr);
    Frame();
    EXPECT_EQ(calls, 0);
    ASSERT_NE(pool->Group("prefab/panel"), nullptr);
    EXPECT_EQ(pool->Group("prefab/panel")->Count(), 1u);

    auto taken = Loaded("prefab/plain");
    taken->Release(true);
    taken = Loaded("prefab/plain");
    taken->Release(false);  // the group stays, empty, and the template is unloaded
    AssetModel late("prefab/plain");
    late.Load([&] { ++calls; });
    late.Release(true);  // a group exists: released on arrival
    size_t queued = queue->WaitingCount();
    Frame();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pool->Group("prefab/plain")->Count(), 0u);
    EXPECT_EQ(queue->WaitingCount(), queued + 1);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 1);
}

TEST_F(GameObjPoolTest, TheCleanReleasesGroupsIdleForThirtySecondsOrMore) {
    // With one-second frames the cleans run at real times 7, 13, ... 37, 43.
    RunUntil(6);
    auto a = Loaded("prefab/panel");  // arrives at 7
    a->Release(true);                  // parked at 7
    auto b = Loaded("prefab/plain");  // arrives at 8
    b->Release(true);                  // parked at 8
    RunUntil(37);                      // the clean at 37 finds 30 and 29 seconds of rest
    EXPECT_EQ(pool->Group("prefab/panel"), nullptr);
    ASSERT_NE(pool->Group("prefab/plain"), nullptr);
    RunUntil(43);
    EXPECT_EQ(pool->Group("prefab/plain"), nullptr);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
}

TEST_F(GameObjPoolTest, CountsReturnToZeroAfterLoadInstantiateParkAndClean) {
    EzTextAsset text;
    text.Load("text/hello", {});
    auto m = Loaded("prefab/panel");
    EXPECT_EQ(Addressables::LoadedKeyCount(), 2);
    m->Release(true);
    text.Release();
    RunUntil(50);  // the idle group cleaned at 31, the queued references released once due
    EXPECT_EQ(queue->WaitingCount(), 0u);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);
    EXPECT_EQ(Addressables::ReferenceCount("prefab/panel") + Addressables::ReferenceCount("text/hello"), 0);
}

TEST_F(GameObjPoolTest, ClearReleasesEveryGroup) {
    auto a = Loaded("prefab/panel");
    auto b = Loaded("prefab/plain");
    a->Release(true);
    b->Release(true);
    pool->Clear();
    EXPECT_EQ(pool->Group("prefab/panel"), nullptr);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
    EXPECT_EQ(queue->WaitingCount(), 2u);
}

TEST_F(GameObjPoolTest, BlankAndFailedLoadsStillCallBack) {
    int calls = 0;
    AssetModel blank("  ");
    blank.Load([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    AssetModel broken("prefab/broken");
    broken.Load([&] { ++calls; });
    Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(broken.GameObj(), nullptr);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], "try load asset model error empty modelRes");
    EXPECT_EQ(log.errors[1].rfind("load asset model prefab/broken error with exception asset \"prefab/broken\": not valid JSON", 0), 0u)
        << log.errors[1];
    broken.Release(true);
    EXPECT_EQ(pool->Group("prefab/broken"), nullptr);
}

TEST_F(AssetsTest, WithoutAPoolModelsInstantiateDirectlyAndReleaseAtOnce) {
    AssetModel m("prefab/panel");
    m.Load({});
    Frame();
    ASSERT_NE(m.GameObj(), nullptr);
    m.Release(true);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
    EXPECT_EQ(Addressables::LoadedKeyCount(), 0);

    AssetModel pending("prefab/panel");
    bool called = false;
    pending.Load([&] { called = true; });
    pending.Release(true);
    Frame();
    EXPECT_FALSE(called);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
}

TEST_F(AssetsTest, TheCallbackByIdPathCopiesAnObjectAFrameLater) {
    GameObjPool* pool = AddPool();
    GameObject* source = GameObject::Create("Source");
    GameObject* copy = nullptr;
    GoCallback* task = pool->GenTask("x", [&](GameObject* go, uint64_t) { copy = go; });
    EXPECT_FALSE(pool->IsIdle());
    pool->StartCoroutine(pool->Instant(task->Id(), source));
    EXPECT_EQ(copy, nullptr);
    Frame();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Source(Clone)");
    EXPECT_TRUE(pool->IsIdle());
    GoCallback::ResetForTests();
}

}  // namespace
