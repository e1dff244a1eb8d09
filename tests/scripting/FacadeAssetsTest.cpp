/*
 * Checks how scripts load textures, panels, models and views, and what they hold while a load is
 * under way. A load call returns or registers at once, and the result and its callback come during
 * later frames, so the tests run a script, step some frames and then look at the Lua globals. The
 * first fixture serves a small catalogue with one prefab and one texture; the second uses the UI
 * fixture folder and builds the canvas layers that views are placed in. Objects destroyed while
 * Lua still refers to them are covered too.
 */
#include "FacadeTest.h"
#include "assets/AssetModel.h"
#include "assets/TextureAsset.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/DlgView.h"
#include "ui/LuaInjector.h"
#include "ui/ViewComponentTypes.h"
#include "ui/ViewLocator.h"

namespace {

using hosttest::FacadeTest;
using hosttest::Zip;
using platform::GameObject;
using platform::Vector3;

struct FacadeAssetsTest : FacadeTest {
    void SetUp() override {
        FacadeTest::SetUp();
        // The catalogue knows 'prefab/thing' and 'tex/a'; a test that wants a failed load asks for
        // another key.
        Content(Zip({{"x.lua", ""}}), {},
                {{R"({ "key": "prefab/thing", "type": "GameObject", "bundle": "b", "path": "thing.json" })",
                  "thing.json", R"({ "name": "Thing" })"},
                 {R"({ "key": "tex/a", "type": "Texture2D", "bundle": "b", "path": "a.png" })", "a.png", "PNG"}});
    }
    // Three frames are enough for the loads in these tests to finish and call back.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(FacadeAssetsTest, TextureHandlesComeBackAtOnceAndCallBackWhateverTheOutcome) {
    Run("calls = 0 "
        "found = LuaUtility.PerLoadTexture('tex/a', function() calls = calls + 1 end) "
        "missing = LuaUtility.PerLoadTexture('tex/none', function() calls = calls + 10 end) "
        "quiet = LuaUtility.PerLoadTexture('tex/a', nil)");
    auto found = lua->Global<std::shared_ptr<TextureAsset>>("found");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Res(), "tex/a");
    Frames();
    // The found texture adds 1 and the missing one 10, so 11 means each callback ran exactly once.
    // The handle with a nil callback adds nothing.
    EXPECT_EQ(Value<int>("calls"), 11);
    EXPECT_TRUE(Value<bool>("found.Asset ~= nil and missing.Asset == nil"));
    // Scripts may make and load handles of their own.
    Run("own = TextureAsset.New() own:Load('tex/a', function(t) got = t end)");
    Frames();
    EXPECT_TRUE(Value<bool>("got ~= nil and got == own.Asset"));
}

TEST_F(FacadeAssetsTest, PanelPreloadsParkTheirInstanceInThePool) {
    GameObjPool* pool = GameObject::Create("GameObjPool")->AddComponent<GameObjPool>();
    Run("done = 0 LuaUtility.PerLoadPanel('prefab/thing', function() done = done + 1 end)");
    // The load counts as pending from the call until the instance has arrived.
    EXPECT_EQ(LuaUtility::PendingPreloads(), 1u);
    Frames();
    EXPECT_EQ(Value<int>("done"), 1);
    EXPECT_EQ(LuaUtility::PendingPreloads(), 0u);
    ASSERT_NE(pool->Group("prefab/thing"), nullptr);
    // The instance is filed under the key it was loaded by, ready for the next request.
    EXPECT_EQ(pool->Group("prefab/thing")->Count(), 1u);
    // A key that names nothing still calls back.
    Run("LuaUtility.PerLoadPanel('', function() done = done + 1 end)");
    // No frame is stepped in between: with an empty key there is nothing to wait for and the
    // callback comes at once.
    EXPECT_EQ(Value<int>("done"), 2);
}

TEST_F(FacadeAssetsTest, ModelsParentUnderTheGivenComponentKeepingPositionAndScale) {
    GameObject* parent = GameObject::Create("Parent");
    // An offset and scaled parent makes the two rules visible. To stay at world x 0 under a parent
    // at 100 with scale 2, the instance needs a local x of -50, while its local scale stays 1.
    parent->transform()->set_localPosition({100, 0, 0});
    parent->transform()->set_localScale({2, 2, 2});
    lua->SetGlobal("parent", parent->transform());
    Run("loaded = false "
        "model = LuaUtility.LoadAssetModel('prefab/thing', parent, function() loaded = true end) "
        "loose = LuaUtility.LoadAssetModel('prefab/thing', nil, nil)");
    auto model = lua->Global<std::shared_ptr<AssetModel>>("model");
    ASSERT_TRUE(model);
    EXPECT_FALSE(Value<bool>("loaded"));  // the instance arrives on a later frame
    Frames();
    ASSERT_TRUE(Value<bool>("loaded"));
    platform::Transform* t = model->Trans();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->parent(), parent->transform());
    EXPECT_EQ(t->position(), (Vector3{0, 0, 0}));  // the world position stays
    EXPECT_EQ(t->localScale(), Vector3::one());    // and the instance keeps its own scale
    EXPECT_TRUE(Value<bool>("model.ModelRes == 'prefab/thing' and model.Trans == model.GameObj.transform"));
    // A nil parent is allowed and leaves the instance at the top of the scene.
    EXPECT_TRUE(Value<bool>("loose.Trans.parent == nil"));
}

TEST_F(FacadeAssetsTest, TouchingADestroyedObjectRaisesALuaErrorAndNothingWorse) {
    Run("model = LuaUtility.LoadAssetModel('prefab/thing', nil, nil)");
    Frames();
    // Both globals keep referring to the object and its transform after C++ destroys them.
    Run("go = model.GameObj trans = go.transform");
    GameObject* go = lua->Global<GameObject*>("go");
    ASSERT_NE(go, nullptr);
    platform::Destroy(go);
    Frames(1);  // the memory is freed now
    // The model's property turns into nil, while the variable the script kept is still a value
    // that prints as 'null'.
    EXPECT_TRUE(Value<bool>("model.GameObj == nil and tostring(go) == 'null'"));
    // Tries a method and a property on the object and on its transform, as each has to check for
    // itself that its target still exists.
    for (const char* touch : {"go:SetActive(false)", "local a = go.activeSelf", "trans:SetParent(nil)",
                              "local n = trans.childCount"}) {
        std::string error = ErrorIn(touch);
        EXPECT_NE(error.find("destroyed"), std::string::npos) << touch << ": " << error;
    }
    // A destroyed parent is no parent.
    Run("again = LuaUtility.LoadAssetModel('prefab/thing', trans, nil)");
    Frames();
    EXPECT_TRUE(Value<bool>("again.Trans ~= nil and again.Trans.parent == nil"));
}

// The view layers of the first scene over the UI fixture folder.
struct FacadeViewsTest : FacadeTest {
    ViewLocator* locator = nullptr;
    void SetUp() override {
        FacadeTest::SetUp();
        // The registrations are global to the process, which is why TearDown resets them.
        RegisterViewComponentTypes();
        ASSERT_TRUE(platform::Addressables::Initialize(QORO_FIXTURES_DIR "/ui"));
    }
    void TearDown() override {
        FacadeTest::TearDown();
        // These resets come after the base class has finished, so its shutdown can still use the
        // locator and the registered types.
        ViewLocator::ResetInstanceForTests();
        platform::ComponentRegistry::ResetForTests();
        LuaInjector::ResetComponentTypesForTests();
    }
    void BuildLayers(int count) {
        auto* canvas = GameObject::CreateWith<platform::RectTransform>("Canvas");
        // The canvas is inactive while it is put together, so the locator wakes with its list of
        // layers already filled.
        canvas->SetActive(false);
        canvas->AddComponent<platform::Canvas>();
        auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
        scaler->set_uiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->set_referenceResolution({1280, 720});
        locator = canvas->AddComponent<ViewLocator>();
        for (int i = 0; i < count; ++i) {
            auto* layer = static_cast<platform::RectTransform*>(
                GameObject::CreateWith<platform::RectTransform>("Layer" + std::to_string(i), canvas->transform())
                    ->transform());
            // Anchors from 0 to 1 stretch the layer over the whole canvas.
            layer->set_anchorMin({0, 0});
            layer->set_anchorMax({1, 1});
            locator->layers.emplace_back(layer);
        }
        canvas->SetActive(true);
        locator->Adaptive();
    }
};

TEST_F(FacadeViewsTest, WithoutViewLayersViewsDoNothing) {
    Run("called = false LuaUtility.LoadView('views/panel', function() called = true end, 1)");
    for (int i = 0; i < 3; ++i) Frame();
    // The request is dropped without an error and without calling back, and the screen size reads
    // as zero.
    EXPECT_FALSE(Value<bool>("called"));
    EXPECT_TRUE(Value<bool>("LuaUtility.GetScreenSize().x == 0"));
}

TEST_F(FacadeViewsTest, ScriptLayersCountFromOne) {
    BuildLayers(2);
    Run("LuaUtility.LoadView('views/panel', function(v) first = v end, 1) "
        "LuaUtility.LoadView('views/panel', function(v) second = v end, 2)");
    for (int i = 0; i < 3; ++i) Frame();
    auto first = lua->Global<std::shared_ptr<DlgView>>("first");
    auto second = lua->Global<std::shared_ptr<DlgView>>("second");
    ASSERT_TRUE(first && second);
    // Layer 1 in the script is index 0 in C++, and layer 2 is index 1.
    EXPECT_EQ(first->Injector()->transform()->parent(), locator->layers[0].get());
    EXPECT_EQ(second->Injector()->transform()->parent(), locator->layers[1].get());
    EXPECT_TRUE(Value<bool>("first.Injector ~= nil and first:GetVisible()"));
    Run("first:SetVisible(false)");
    EXPECT_FALSE(first->GetVisible());
    platform::Vector2 size = locator->ScreenSize();
    EXPECT_GT(size.x, 0);
    // The script must see the locator's own size; the check above rules out that both are just
    // zero.
    EXPECT_EQ(Value<float>("LuaUtility.GetScreenSize().x"), size.x);
    EXPECT_EQ(Value<float>("LuaUtility.GetScreenSize().y"), size.y);
}

}  // namespace
