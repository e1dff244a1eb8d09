// Scene behaviours and effects as the scripts reach them on objects built
// from the content.
#include <string>
#include <vector>

#include "FacadeTest.h"
#include "framework/Global.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/addressables/Material.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponentTypes.h"
#include "presentation/PresentationComponentTypes.h"
#include "presentation/QoroUICircularMask.h"
#include "ui/LuaInjector.h"
#include "ui/WidgetComponentTypes.h"

namespace {

using hosttest::FacadeTest;
using hosttest::Zip;
using namespace platform;
using Pose = Animation::Pose;

// A level map: the controller on the scroll view, the band markers at screen
// x 0, 100, 1180 and 1280, and the item with its clips in the content.
constexpr const char* kLevelMap = R"({ "name": "LevelMap",
  "components": [
    { "type": "RectTransform", "fields": { "sizeDelta": [1280, 720] } }, { "type": "ScrollRect" },
    { "type": "QoroBhvLevelItemHideAnimCtrl", "fields": {
        "LeftLeftSide": "LL", "LeftRightSide": "LR", "RightLeftSide": "RL", "RightRightSide": "RR",
        "ScrollRect": "", "RectTran": "Content/Item", "SimpleAnim": "Content/Item",
        "LeftAnimName": "left", "RightAnimName": "right", "IdleAnimName": "idle" } } ],
  "children": [
    { "name": "LL", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [0, 300] } } ] },
    { "name": "LR", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [100, 300] } } ] },
    { "name": "RL", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [1180, 300] } } ] },
    { "name": "RR", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [1280, 300] } } ] },
    { "name": "Content", "components": [ { "type": "RectTransform" } ], "children": [
      { "name": "Item", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": [50, 50], "anchoredPosition": [600, 200] } },
        { "type": "Animation", "fields": { "clips": [
            { "name": "left", "length": 1 }, { "name": "right", "length": 1 },
            { "name": "idle", "length": 2, "wrapMode": 2 } ] } },
        { "type": "SimpleAnim" } ] } ] } ] })";

// The level map is built from JSON content, whereas the circular mask is put together in C++. Both
// are then used from Lua and checked on the C++ components or the material.
struct FacadePresentationTest : FacadeTest {
    void SetUp() override {
        FacadeTest::SetUp();
        // The content names its components by strings such as SimpleAnim, so the types must be
        // registered before a test loads the prefab.
        RegisterUiComponentTypes();
        RegisterWidgetComponentTypes();
        RegisterPresentationComponentTypes();
        // The script archive holds one empty script, because these tests run their own snippets
        // and need just the prefab entry.
        Content(Zip({{"x.lua", ""}}), {},
                {{R"({ "key": "prefab/levelmap", "type": "GameObject", "bundle": "b", "path": "levelmap.json" })",
                  "levelmap.json", kLevelMap}});
        auto* global = GameObject::Create("Global")->AddComponent<Global>();
        global->set_MainCamera(GameObject::Create("MainCamera")->AddComponent<Camera>());
    }
    void TearDown() override {
        FacadeTest::TearDown();
        // Global, the component registry and the injector's type table are static state that SetUp
        // fills again for each test, so they are emptied here.
        Global::ResetInstanceForTests();
        ComponentRegistry::ResetForTests();
        LuaInjector::ResetComponentTypesForTests();
    }
};

TEST_F(FacadePresentationTest, ALevelItemFromTheContentIsRefreshedByTheScripts) {
    Run("map = LuaUtility.LoadAssetModel('prefab/levelmap', nil, nil)");
    // Loading finishes over some frames, so map.Trans is read after them. These frames also give
    // the controller its first update, which starts the idle clip.
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(Value<bool>("map ~= nil and map.Trans ~= nil"));
    auto* root = Value<Transform*>("map.Trans");
    ASSERT_NE(root, nullptr);
    auto* item = static_cast<RectTransform*>(root->Find("Content/Item"));
    auto* anim = item->GetComponent<Animation>();
    // The item starts at x 600, between the left band ending at 100 and the right band starting at
    // 1180.
    EXPECT_TRUE(anim->IsPlaying("idle"));  // between the bands since its first frame

    struct Case {
        float x;
        Pose pose;
    };
    // The sampled time grows towards the screen edge. In the left band it is (100 - x) / 100, so
    // 50 gives 0.5 and 75 gives 0.25; in the right band it is (x - 1180) / 100, so 1255 gives
    // 0.75. The clips last 1 second, so fraction and time are the same number. The last case
    // returns to the left clip after the right one was shown.
    for (const Case& c : {Case{50, {"left", 0.5f, 1}}, Case{1255, {"right", 0.75f, 1}}, Case{75, {"left", 0.25f, 1}}}) {
        item->set_anchoredPosition({c.x, 200});
        // No frame runs between moving the item and the check, so a higher count can come from the
        // refresh call alone.
        int samples = anim->sampleCount();
        Run("LuaUtility.RefreshLevelItemAnimCtrl(map.Trans)");
        EXPECT_GT(anim->sampleCount(), samples) << c.x;
        EXPECT_EQ(anim->lastSample(), (std::vector<Pose>{c.pose})) << c.x;
        // The pose is sampled and held: the idle clip must have stopped, or it would go on to
        // overwrite the pose.
        EXPECT_FALSE(anim->isPlaying()) << c.x;
    }
    // Objects without the controller are left alone.
    lua->SetGlobal("item", static_cast<Transform*>(item));
    // The controller sits on the map's root, not on the item, so refreshing the item itself must
    // not take another sample.
    int samples = anim->sampleCount();
    Run("LuaUtility.RefreshLevelItemAnimCtrl(item)");
    EXPECT_EQ(anim->sampleCount(), samples);
}

TEST_F(FacadePresentationTest, ScriptsReadTheRevealsPropertiesFromItsMaterial) {
    Material material;
    auto* go = GameObject::CreateWith<RectTransform>("Reveal");
    static_cast<RectTransform*>(go->transform())->set_sizeDelta({400, 200});
    // The object stays inactive while the image, the material and the mask's fields are set, so
    // the mask becomes active with its final values and not with its defaults.
    go->SetActive(false);
    auto* image = go->AddComponent<Image>();
    image->set_material(&material);
    auto* mask = go->AddComponent<QoroUICircularMask>();
    mask->Anchor = {0.5f, 0.5f};  // the centre is AnchorPos
    mask->Range = 90;
    mask->RangeOffset = -60;
    go->SetActive(true);
    lua->SetGlobal("image", static_cast<Component*>(image));
    lua->SetGlobal("mask", static_cast<Component*>(mask));

    // Range plus RangeOffset: 90 + (-60) = 30. The same number is read as a float at the end of
    // the test.
    EXPECT_EQ(Value<int>("image.material:GetInt('_Silder')"), 30);
    // An anchor of one half in a rectangle 400 wide puts the centre at 0, because the coordinates
    // are counted from the middle and not from a corner.
    EXPECT_EQ(Value<float>("image.material:GetVector('_Center').x"), 0);
    // The new centre reaches the material during the call, without a frame in between.
    Run("mask:SetMaskAnchorPos(12, -8)");
    EXPECT_EQ(Value<float>("image.material:GetVector('_Center').x"), 12);
    EXPECT_EQ(Value<float>("image.material:GetVector('_Center').y"), -8);
    EXPECT_TRUE(Value<bool>("image.material:HasProperty('_Center') and not image.material:HasProperty('_Other')"));
    EXPECT_EQ(Value<float>("image.material:GetFloat('_Silder')"), 30);
}

}  // namespace
