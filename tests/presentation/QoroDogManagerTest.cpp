/*
 * Tests the shared manager that loads a dog model and renders it through a 3D camera into a
 * texture shown by a RawImage. Init starts an asynchronous load, so the model, the texture and the
 * callback appear after the next frame, while removal takes effect at once. A butterfly can be
 * loaded beside the dog and copies its placement. The live instance and reference counts of
 * Addressables show whether each load is matched by a release.
 */
#include <gtest/gtest.h>

#include "platform/addressables/Addressables.h"
#include "platform/engine/Camera.h"
#include "platform/ui/RawImage.h"
#include "presentation/QoroDogManager.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

namespace {

struct DogManagerTest : PresentationTest {
    // One instance serves all tests, which is why TearDown has to reset it.
    QoroDogManager& dogs = QoroDogManager::theInstance();
    Camera* camera3d = nullptr;
    int breaks = 0;
    RawImage* image = nullptr;
    int called = 0;

    void SetUp() override {
        PresentationTest::SetUp();
        UseContent();
        camera3d = GameObject::Create("3DCamera")->AddComponent<Camera>();
        // The manager reaches the camera through these two callbacks: one attaches a render
        // texture, the other detaches it and is counted in breaks.
        QoroDogManager::SetModelCamera({[this](RenderTexture* t) { camera3d->targetTexture = t; },
                                        [this] {
                                            ++breaks;
                                            camera3d->targetTexture = nullptr;
                                        }});
        image = NewRect("DogImage")->gameObject()->AddComponent<RawImage>();
    }
    void TearDown() override {
        // The callbacks capture this fixture and its camera, so the manager is reset while both
        // still exist, before the base class tears the scene down.
        QoroDogManager::ResetForTests();
        PresentationTest::TearDown();
    }
    void Show(float scale = 2) {
        // After the scale come three position values and three Euler angles, so the dog is
        // expected at (1, 2, 3), turned 90 degrees about y.
        dogs.Init("prefab/dog", image, scale, 1, 2, 3, 0, 90, 0, [this] { ++called; });
    }
};

}  // namespace

TEST_F(DogManagerTest, ShowsTheModelPlacedAndRenderedIntoItsTexture) {
    Show();
    // Nothing is there yet, because the load finishes during the frame.
    EXPECT_EQ(dogs.dogPrefab.get(), nullptr);
    Frame();
    ASSERT_NE(dogs.dogPrefab.get(), nullptr);
    Transform* dog = dogs.dogPrefab.get();
    EXPECT_TRUE(dog->gameObject()->activeSelf());
    EXPECT_EQ(dog->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(dog->localRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(dog->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(called, 1);

    RenderTexture* tex = dogs.renderTexture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 512);
    EXPECT_EQ(tex->height(), 512);
    EXPECT_EQ(tex->depth(), 24);
    EXPECT_EQ(tex->format(), RenderTextureFormat::ARGB32);
    EXPECT_EQ(image->texture(), tex);
    EXPECT_EQ(camera3d->targetTexture, tex);
}

TEST_F(DogManagerTest, ANewDogReplacesTheOldOneAndItsTexture) {
    Show();
    Frame();
    // A Ref reads as null once its object is destroyed, so the old dog can be watched after the
    // manager has dropped it.
    Ref<Transform> first = dogs.dogPrefab;
    Show(3);
    EXPECT_EQ(first.get(), nullptr);  // gone at once
    EXPECT_EQ(breaks, 1);
    // Image and camera must let go of the old texture before the new dog arrives, or they would
    // keep pointing at one that has been released.
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_EQ(camera3d->targetTexture, nullptr);
    Frame();
    ASSERT_NE(dogs.dogPrefab.get(), nullptr);
    EXPECT_EQ(dogs.dogPrefab->localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(image->texture(), dogs.renderTexture());
    EXPECT_EQ(Addressables::LiveInstanceCount(), 1);
    EXPECT_EQ(called, 2);

    dogs.DestroyDog();
    EXPECT_EQ(dogs.dogPrefab.get(), nullptr);
    EXPECT_EQ(dogs.renderTexture(), nullptr);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
    EXPECT_EQ(Addressables::ReferenceCount("prefab/dog"), 0);
}

TEST_F(DogManagerTest, OnlyTheLastRequestArrives) {
    Show();
    // The second request comes before the first has finished. The first result must be discarded:
    // one instance stays, its scale is 4, and the callback runs once.
    Show(4);
    Frame();
    EXPECT_EQ(Addressables::LiveInstanceCount(), 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(dogs.dogPrefab->localScale(), (Vector3{4, 4, 4}));

    // A template that does not load shows nothing and calls nothing back.
    dogs.Init("prefab/none", image, 1, 0, 0, 0, 0, 0, 0, [this] { ++called; });
    Frame();
    EXPECT_EQ(dogs.dogPrefab.get(), nullptr);
    EXPECT_EQ(dogs.renderTexture(), nullptr);
    EXPECT_EQ(called, 1);
}

TEST_F(DogManagerTest, ButterflyTakesTheDogsPlace) {
    Show();
    Frame();
    dogs.LoadButterfly("prefab/butterfly");
    Frame();
    GameObject* b = dogs.butterfly();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform()->localPosition(), dogs.dogPrefab->localPosition());
    EXPECT_EQ(b->transform()->localRotation(), dogs.dogPrefab->localRotation());
    EXPECT_EQ(b->transform()->localScale(), dogs.dogPrefab->localScale());

    // Loading again destroys the previous butterfly at once, without waiting for its replacement.
    Ref<GameObject> old(b);
    dogs.LoadButterfly("prefab/butterfly");
    EXPECT_EQ(old.get(), nullptr);
    // The dog goes while the second butterfly is still loading. Placement is copied on arrival, so
    // there is nothing left to copy and the template's own position (5, 6, 7) remains.
    dogs.DestroyDog();
    Frame();
    ASSERT_NE(dogs.butterfly(), nullptr);  // without a dog it keeps its own placement
    EXPECT_EQ(dogs.butterfly()->transform()->localPosition(), (Vector3{5, 6, 7}));
    dogs.DestroyButterfly();
    EXPECT_EQ(dogs.butterfly(), nullptr);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
}
