/*
 * Checks an image that loads its texture by address and stays invisible, along with the
 * CanvasGroup bound to it, until the texture arrives. The Image helper configures the component
 * while its object is inactive and then activates it, which starts the load. Frame lets the load
 * finish, and the tests then compare colours, alpha and the asset's reference count. A preference
 * key can name another texture than the default address.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/addressables/Addressables.h"
#include "platform/addressables/RawAsset.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/QoroUIDynamicRawImage.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

namespace {

struct DynamicRawImageTest : PresentationTest {
    CanvasGroup* group = nullptr;

    void SetUp() override {
        PresentationTest::SetUp();
        UseContent();
    }
    QoroUIDynamicRawImage* Image(const std::string& address, const std::string& prefKey = "", bool bound = true) {
        RectTransform* panel = NewRect("Panel");
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        group->set_alpha(0.8f);
        RectTransform* r = NewRect("Banner", panel);
        // The fields below must be in place before the component wakes, since waking hides the
        // image and starts loading from them.
        r->gameObject()->SetActive(false);
        auto* img = r->gameObject()->AddComponent<QoroUIDynamicRawImage>();
        // The odd colour and the group's 0.8 let a test tell restored values from plain white and
        // full alpha.
        img->set_color({1, 0.5f, 0.25f, 0.9f});
        img->DefaultAddress = address;
        img->RawImageKey = prefKey;
        if (bound) img->BindingCGroup = group;
        r->gameObject()->SetActive(true);
        return img;
    }
};

}  // namespace

TEST_F(DynamicRawImageTest, HiddenUntilTheTextureArrivesThenRestored) {
    QoroUIDynamicRawImage* img = Image("textures/banner");
    // Both are hidden already on activation, before a frame has run, so no untextured rectangle is
    // shown.
    EXPECT_EQ(img->color().a, 0);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(img->texture(), nullptr);
    Frame();
    ASSERT_NE(img->texture(), nullptr);
    EXPECT_EQ(img->texture()->name(), Addressables::FindLoaded<Texture2D>("textures/banner")->name());
    EXPECT_EQ(img->color(), (Color{1, 0.5f, 0.25f, 0.9f}));
    EXPECT_FLOAT_EQ(group->alpha(), 0.8f);

    // Destroyed: the texture is given back.
    engine->Destroy(img->gameObject());
    Frame();
    EXPECT_EQ(Addressables::ReferenceCount("textures/banner"), 0);
}

TEST_F(DynamicRawImageTest, ACopyMadeWhileWaitingShowsWithTheColoursOfTheOriginal) {
    QoroUIDynamicRawImage* img = Image("textures/banner");
    // The whole panel, group and waiting image, copied before the texture is in.
    GameObject* panel = Instantiate(group->gameObject());
    auto* copy = panel->transform()->Find("Banner")->GetComponent<QoroUIDynamicRawImage>();
    auto* copiedGroup = panel->GetComponent<CanvasGroup>();
    // The copy was made when the visible alphas were already 0, so these alone could not bring it
    // back; it needs the remembered colour and group alpha as well.
    EXPECT_EQ(copy->color().a, 0);
    // The reference to the group is redirected to the one inside the copied panel, so the copy
    // does not restore the original's group instead of its own.
    EXPECT_EQ(copy->BindingCGroup.get(), copiedGroup);
    Frame();
    ASSERT_NE(copy->texture(), nullptr);
    EXPECT_EQ(copy->color(), (Color{1, 0.5f, 0.25f, 0.9f}));
    EXPECT_FLOAT_EQ(copiedGroup->alpha(), 0.8f);
    EXPECT_EQ(img->color(), copy->color());
}

TEST_F(DynamicRawImageTest, FailedOrMissingLoadsStayInvisible) {
    struct Case {
        std::string address;
        std::string pref;
    };
    PlayerPrefs::SetString("banner", "textures/missing");
    // The fourth case has a loadable address, but its preference names a missing texture and there
    // is no falling back. The fifth has a preference naming a good texture, but a blank address
    // stops the load all the same.
    for (const Case& c : {Case{"textures/missing", ""}, Case{"", ""}, Case{"  ", ""}, Case{"textures/banner", "banner"},
                          Case{"", "event"}}) {
        PlayerPrefs::SetString("event", "textures/event");
        QoroUIDynamicRawImage* img = Image(c.address, c.pref);
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(img->texture(), nullptr) << c.address << " " << c.pref;
        EXPECT_EQ(img->color().a, 0);
        EXPECT_EQ(group->alpha(), 0);
    }
    // No reference to the event texture is held, although the last case's preference named it.
    EXPECT_EQ(Addressables::ReferenceCount("textures/event"), 0);
}

TEST_F(DynamicRawImageTest, PreferenceNamesTheTextureAndDefaultsToTheAddress) {
    PlayerPrefs::SetString("eventBanner", "textures/event");
    QoroUIDynamicRawImage* chosen = Image("textures/banner", "eventBanner", false);
    // Nothing is stored under this key, so the address itself is used.
    QoroUIDynamicRawImage* fallback = Image("textures/banner", "unsetKey", false);
    Frame();
    ASSERT_NE(chosen->texture(), nullptr);
    EXPECT_EQ(chosen->texture(), Addressables::FindLoaded<Texture2D>("textures/event"));
    EXPECT_EQ(fallback->texture(), Addressables::FindLoaded<Texture2D>("textures/banner"));
    EXPECT_EQ(chosen->color().a, 0.9f);

    // Destroyed before arriving: nothing is kept.
    QoroUIDynamicRawImage* late = Image("textures/event", "", false);
    // The load is still under way here. If its reference were kept on arrival, the count below
    // would be 1 even after the chosen image gave back its own.
    engine->DestroyImmediate(late->gameObject());
    engine->DestroyImmediate(chosen->gameObject());
    Frame();
    EXPECT_EQ(Addressables::ReferenceCount("textures/event"), 0);
}
