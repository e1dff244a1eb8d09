/*
 * Builds prefabs from a content folder and checks that the values written in them arrive in the
 * fields of the effect components. The fixture loads the folder and registers the component types
 * first, because the templates are turned into objects through that registry. Each test then
 * instantiates one prefab by key and inspects the result, either field by field or as a refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/addressables/Addressables.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiComponentTypes.h"
#include "presentation/EffectComponentTypes.h"
#include "presentation/PresentationFixture.h"
#include "presentation/QoroBhvCoinsFlyAnimCtrl.h"
#include "presentation/QoroUIBrokenCardImage.h"
#include "presentation/QoroUICircularMask.h"
#include "presentation/QoroUICloudMask.h"
#include "presentation/QoroUIHollowOutMask.h"
#include "ui/LuaInjector.h"

using namespace platform;

namespace {

struct EffectTypesTest : PresentationTest {
    void SetUp() override {
        PresentationTest::SetUp();
        ASSERT_TRUE(Addressables::Initialize(QORO_FIXTURES_DIR "/presentation3"));
        RegisterUiComponentTypes();
        RegisterEffectComponentTypes();
    }
    void TearDown() override {
        // The base teardown destroys the engine with its objects and resets the addressables; the
        // type registries are emptied after that, so no object outlives the registration of its
        // type.
        PresentationTest::TearDown();
        ComponentRegistry::ResetForTests();
        LuaInjector::ResetComponentTypesForTests();
    }
    // The completion callback writes into a local, so the frame stepped here has to run it before
    // the return. A null result means the template was refused, which callers must check before
    // using the object.
    GameObject* Build(const std::string& key) {
        GameObject* got = nullptr;
        Addressables::InstantiateAsync(key).AddCompleted([&](const auto& h) { got = h.Result(); });
        Frame();
        return got;
    }
};

}  // namespace

TEST_F(EffectTypesTest, TemplatesSetTheEffectsUp) {
    AddMainCamera();
    GameObject* root = Build("prefab/effects");
    ASSERT_NE(root, nullptr);

    auto* fly = root->GetComponent<QoroBhvCoinsFlyAnimCtrl>();
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->ExpansionMode, QoroCoinsFlyExpansionMode::EXPLOSION);
    EXPECT_EQ(fly->MoveRadiusFactor, 120);
    EXPECT_EQ(fly->MoveHorizontalFactor, 200);
    EXPECT_EQ(fly->ExpansionTime, 0.5f);
    EXPECT_EQ(fly->AnimationSpeed, 800);
    EXPECT_EQ(fly->MaxAnimTime, 0.75f);
    EXPECT_EQ(fly->quantity(), 6);
    EXPECT_EQ(fly->waveCount(), 2);
    EXPECT_EQ(fly->waveDelay(), 50);
    // References in the template resolve to objects of this same instance, so they are compared by
    // pointer with what Find returns under the root.
    EXPECT_EQ(fly->TargetRect.get(), root->transform()->Find("Counter"));
    EXPECT_EQ(fly->ItemPrefab.get(), root->transform()->Find("Coins/Coin")->gameObject());
    // Drivers are made during the call, with no frame stepped: all six coins have one at once,
    // including those whose wave is still to come.
    fly->CoinsFly(0, 0, 1, 1, nullptr);
    EXPECT_EQ(fly->itemList().size(), 6u);

    auto* reveal = root->transform()->Find("Reveal")->GetComponent<QoroUICircularMask>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->Anchor, (Vector2{0.5f, 0.25f}));
    EXPECT_EQ(reveal->AnchorPos, (Vector2{4, 8}));
    EXPECT_EQ(reveal->Range, 90);
    EXPECT_EQ(reveal->Speed, 300);
    EXPECT_EQ(reveal->RangeOffset, -90);

    auto* clouds = root->transform()->Find("Clouds")->GetComponent<QoroUICloudMask>();
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(clouds->GridWidth, 150);
    EXPECT_EQ(clouds->GridSpacingX, 90);
    EXPECT_EQ(clouds->GridSpacingY, 30);
    EXPECT_EQ(clouds->CloudPrefab.get(), root->transform()->Find("Clouds/Cloud"));

    auto* cover = root->transform()->Find("Cover")->GetComponent<QoroUIHollowOutMask>();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->color(), (Color{0, 0, 0, 0.5f}));

    auto* card = root->transform()->Find("Card")->GetComponent<QoroUIBrokenCardImage>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Point4[1], (Vector2{0, 0.2f}));
    EXPECT_EQ(card->Point4[3], (Vector2{0, -0.2f}));
}

TEST_F(EffectTypesTest, BadCornersRefuseTheTemplate) {
    EXPECT_EQ(Build("prefab/badcard"), nullptr);
    // A refused template must not leave a half-built instance behind, hence the count as well as
    // the null result.
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
}
