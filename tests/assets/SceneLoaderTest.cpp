#include "assets/AssetModel.h"
#include "assets/AssetsFixture.h"
#include "assets/SceneLoader.h"

using namespace platform;

namespace {

// The fixture content has no scene packages; any asset serves as one.
constexpr const char* kLevel1 = "text/hello";
constexpr const char* kLevel2 = "text/other";

struct SceneLoaderTest : AssetsTest {
    SceneLoader* loader = nullptr;
    BundleMgr* queue = nullptr;
    GameObjPool* pool = nullptr;

    void SetUp() override {
        AssetsTest::SetUp();
        GameObject* keep = GameObject::Create("Keep");
        DontDestroyOnLoad(keep);
        loader = keep->AddComponent<SceneLoader>();
        queue = GameObject::Create("BundleMgr", keep->transform())->AddComponent<BundleMgr>();
        pool = GameObject::Create("GameObjPool", keep->transform())->AddComponent<GameObjPool>();
    }
    void TearDown() override {
        SceneLoader::ResetInstanceForTests();
        AssetsTest::TearDown();
    }
    // A parked instance and a reference waiting in the release queue.
    void Litter() {
        auto model = AssetModelFactory::CreateModel("prefab/plain");
        model->Load({});
        Frame();
        model->Release(true);
        IAssetReleaseSink::ReleaseLater(std::make_shared<platform::AssetReference>("text/other"));
    }
};

}  // namespace

TEST_F(SceneLoaderTest, ThroughTheEmptySceneThePoolAndQueueAreCleanBeforeTheTargetLoads) {
    for (bool throughEmpty : {true, false}) {
        loader->switchByEmptyScene = throughEmpty;
        Litter();
        ASSERT_NE(pool->Group("prefab/plain"), nullptr);
        ASSERT_EQ(queue->WaitingCount(), 1u);
        std::vector<std::string> seen;  // the scene, pool and queue as the target scene arrives
        int calls = 0;
        loader->AsnycLoadLevel(
            "level",
            [&](float progress, bool done) {
                ++calls;
                EXPECT_EQ(progress, 1.0f);
                EXPECT_TRUE(done);
            },
            true);
        EXPECT_TRUE(loader->IsLoading());
        loader->AsnycLoadLevel(
            "other", [&](float, bool) { ADD_FAILURE() << "a second switch is ignored"; }, true);
        for (int i = 0; i < 8 && loader->IsLoading(); ++i) {
            Frame();
            seen.push_back(engine->activeScene()->name());
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(engine->activeScene()->name(), "level");
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "empty") > 0, throughEmpty);
        EXPECT_EQ(pool->Group("prefab/plain") == nullptr, throughEmpty);
        EXPECT_EQ(queue->WaitingCount() == 0, throughEmpty);
        EXPECT_EQ(loader->CurrentSceneAsset(), nullptr);  // part of the application: no package
        pool->Clear();
        queue->GC(true);
    }
}

TEST_F(SceneLoaderTest, APackageIsUnloadedAtTheEndOfItsSwitchAndReleasedByTheNext) {
    loader->switchByEmptyScene = false;
    loader->AsnycLoadLevel(kLevel1, {}, false);
    while (loader->IsLoading()) Frame();
    const SceneAsset* first = loader->CurrentSceneAsset();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->PackageUnloaded());                // at the end of the frame the switch ended in
    EXPECT_EQ(Addressables::ReferenceCount(kLevel1), 1);  // the handle is still held

    loader->AsnycLoadLevel(kLevel2, {}, false);
    EXPECT_EQ(queue->WaitingCount(), 1u);  // the first handle goes to the release queue
    while (loader->IsLoading()) Frame();
    EXPECT_EQ(engine->activeScene()->name(), kLevel2);
    // The first handle may be freed and its memory reused: compare what it loaded.
    ASSERT_NE(loader->CurrentSceneAsset(), nullptr);
    EXPECT_EQ(loader->CurrentSceneAsset()->Res(), kLevel2);

    // A package that cannot be loaded still switches by name.
    loader->AsnycLoadLevel("no/such/package", {}, false);
    while (loader->IsLoading()) Frame();
    EXPECT_EQ(engine->activeScene()->name(), "no/such/package");
}
