/*
 * Instantiates a prefab of widgets and checks that text, image, layout and animation components
 * receive their template values, and that a faulty template yields no object. Content and
 * component types are set up before a build, and the language lookup and view root must also exist
 * by then because the widgets draw on them. Some results appear as soon as the prefab is built,
 * while the image needs a further frame for its texture.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/addressables/Addressables.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Animation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiComponentTypes.h"
#include "presentation/PresentationComponentTypes.h"
#include "presentation/QoroBhvLRAdapter.h"
#include "presentation/QoroBhvPositionItem.h"
#include "presentation/QoroUIClickHandler.h"
#include "presentation/QoroUIDrag.h"
#include "presentation/QoroUIDynamicRawImage.h"
#include "presentation/QoroUIHeightAdapter.h"
#include "presentation/QoroUIPositionAdapter.h"
#include "presentation/QoroUIText.h"
#include "presentation/PresentationFixture.h"
#include "ui/LuaInjector.h"

using namespace platform;

namespace {

struct ComponentTypesTest : PresentationTest {
    void SetUp() override {
        PresentationTest::SetUp();
        UseContent();
        RegisterUiComponentTypes();
        RegisterPresentationComponentTypes();
    }
    void TearDown() override {
        // Objects and loaded content go first, in the base teardown; the registrations they were
        // built from are cleared last so that the next test starts with empty registries.
        PresentationTest::TearDown();
        ComponentRegistry::ResetForTests();
        LuaInjector::ResetComponentTypesForTests();
    }
    // Loading is asynchronous, so a frame is stepped to let the callback fill the result. It stays
    // null when the template is refused.
    GameObject* Build(const std::string& key) {
        GameObject* got = nullptr;
        Addressables::InstantiateAsync(key).AddCompleted([&](const auto& h) { got = h.Result(); });
        Frame();
        return got;
    }
};

}  // namespace

TEST_F(ComponentTypesTest, TemplatesSetTheWidgetsUp) {
    // Installed before the build, since the title's text is looked up from its language key while
    // the widget is set up. Keys other than "title" give an empty string, so a wrong key would
    // show in the text check.
    UITools::SetLuaLookups({[](const std::string& k) { return k == "title" ? std::string("Cards") : std::string(); },
                            {}});
    AddViews({1280, 720});
    GameObject* root = Build("prefab/widgets");
    ASSERT_NE(root, nullptr);

    auto* text = root->transform()->Find("Title")->GetComponent<QoroUIText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Cards");
    EXPECT_EQ(text->fontSize(), 20);
    EXPECT_TRUE(text->IsUseLanguageKey);

    Transform* banner = root->transform()->Find("Banner");
    auto* img = banner->GetComponent<QoroUIDynamicRawImage>();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->DefaultAddress, "textures/banner");
    auto* group = banner->GetComponent<CanvasGroup>();
    EXPECT_EQ(img->BindingCGroup.get(), group);
    // Build has already stepped one frame, yet the group is still invisible: the texture arrives
    // in the frame after it. The image then has its tint and the group an alpha of 0.5, so a
    // missing texture never flashes as a blank rectangle.
    EXPECT_FLOAT_EQ(group->alpha(), 0);  // until the texture is in
    EXPECT_NE(banner->GetComponent<QoroUIClickHandler>(), nullptr);
    EXPECT_NE(banner->GetComponent<QoroUIDrag>(), nullptr);
    Frame();
    EXPECT_EQ(img->color(), (Color{1, 1, 1, 0.75f}));
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);

    auto* panel = static_cast<RectTransform*>(root->transform()->Find("Panel"));
    EXPECT_EQ(panel->rect().height, 100);
    EXPECT_EQ(panel->GetComponent<QoroUIPositionAdapter>()->AnchorPos, (Vector2{128, 72}));
    EXPECT_EQ(panel->GetComponent<QoroBhvLRAdapter>()->AdapterType, LRAdapterType::Right);
    EXPECT_NE(panel->GetComponent<QoroBhvPositionItem>(), nullptr);
    auto* anim = panel->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    // The states are fetched by clip name, so this also proves that both clips were added to the
    // component.
    EXPECT_EQ(anim->GetState("idle")->wrapMode(), WrapMode::Loop);
    EXPECT_EQ(anim->GetState("hide")->length(), 0.5f);
}

TEST_F(ComponentTypesTest, BadFieldsRefuseTheTemplate) {
    // One bad clip refuses the whole prefab instead of giving an object without that clip, and the
    // live count shows that nothing built on the way remains.
    EXPECT_EQ(Build("prefab/badclip"), nullptr);
    EXPECT_EQ(Addressables::LiveInstanceCount(), 0);
}
