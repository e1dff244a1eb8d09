/*
 * Fits the UI and a camera to different screen shapes and checks the outcome. Each test sets a
 * resolution through the static Screen and builds its objects in the fixture's engine. It then
 * calls an adapter, changes a scaler or steps a frame before it reads offsets, scales or the field
 * of view. Screen and the IphoneXAdapter singleton outlive a test, so the fixture resets both on
 * the way in and on the way out.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "ui/CameraAdapter.h"
#include "ui/CustomCanvasScaler.h"
#include "ui/IconAdapter.h"
#include "ui/IphoneXAdapter.h"
#include "ui/StretchAdapter.h"

using namespace platform;

namespace {

struct ScreenAdapterTest : ::testing::Test {
    ScreenAdapterTest() {
        Screen::Reset();
        IphoneXAdapter::Instance().ResetForTests();
    }
    ~ScreenAdapterTest() override {
        Screen::Reset();
        IphoneXAdapter::Instance().ResetForTests();
    }
    // As a member it is built before the constructor body and destroyed after the destructor body,
    // so both rounds of resets run while the engine exists.
    Engine engine;

    static RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
    // Anchors at the parent's two corners plus a zero size delta give a rect as large as its
    // parent, so offsets set later read directly as insets.
    static RectTransform* Stretched(const char* name, Transform* parent) {
        RectTransform* r = Rect(GameObject::CreateWith<RectTransform>(name, parent));
        r->set_anchorMin({0, 0});
        r->set_anchorMax({1, 1});
        r->set_sizeDelta({});
        return r;
    }
    // A canvas scaled to match the width of 1280 x 720, with one stretched UI root.
    struct Ui {
        GameObject* canvasObj;
        CanvasScaler* scaler;
        RectTransform* root;
    };
    static Ui MakeUi() {
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->set_referenceResolution({1280, 720});
        return {go, scaler, Stretched("UIRoot", go->transform())};
    }
    void Frame() { engine.Step(); }
};

TEST_F(ScreenAdapterTest, WideScreensMatchHeightAndInsetTheRoots) {
    struct Case {
        int w, h;
        float safeWidth;
        bool wide;
        float inset;
    };
    // The first safe area is narrower than its screen to tell the two apart: 22/812 of 2200 is
    // about 59.6, while of 2340 it would be about 63.4.
    const Case cases[] = {
        {2340, 1080, 2200, true, 2200 * 22.0f / 812},  // ratio 2.17
        {1920, 1080, 1920, false, 0},                  // 1.777... is below 1.78
        {1280, 960, 1280, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // The wide flag survives a change of resolution; without this reset the second and third
        // case would still count as wide.
        IphoneXAdapter::Instance().ResetForTests();
        Screen::SetResolution(c.w, c.h);
        Screen::set_safeArea({0, 0, c.safeWidth, static_cast<float>(c.h)});
        Ui ui = MakeUi();
        // Neither of the expected results, so the check below shows that Adapt writes the match on
        // narrow screens too.
        ui.scaler->set_matchWidthOrHeight(0.5f);
        // The null entries stand for links left empty; Adapt has to pass over them.
        IphoneXAdapter::Instance().Adapt({ui.scaler, nullptr}, {ui.root, nullptr});
        EXPECT_EQ(IphoneXAdapter::Instance().isIphoneX(), c.wide);
        EXPECT_EQ(ui.scaler->matchWidthOrHeight(), c.wide ? 1 : 0);
        // An inset moves the left edge up the axis and the right edge down it, hence the opposite
        // signs.
        EXPECT_NEAR(ui.root->offsetMin().x, c.inset, 1e-4f);
        EXPECT_NEAR(ui.root->offsetMax().x, -c.inset, 1e-4f);
        EXPECT_EQ(ui.root->offsetMin().y, 0);
        EXPECT_EQ(ui.root->offsetMax().y, 0);
    }
    EXPECT_NEAR(2200 * 22.0f / 812, 59.6f, 0.01f);
}

TEST_F(ScreenAdapterTest, TheWideFlagSticks) {
    Screen::SetResolution(2340, 1080);
    IphoneXAdapter::Instance().Check();
    Screen::SetResolution(1024, 768);
    Ui ui = MakeUi();
    // The screen now has a ratio of 1.33, but the flag raised by Check at 2.17 still decides, so
    // the scaler matches the height.
    IphoneXAdapter::Instance().Adapt({ui.scaler}, {ui.root});
    EXPECT_TRUE(IphoneXAdapter::Instance().isIphoneX());
    EXPECT_EQ(ui.scaler->matchWidthOrHeight(), 1);
}

TEST_F(ScreenAdapterTest, StretchAdapterReachesTheScreenEdges) {
    Screen::SetResolution(2340, 1080);
    Ui ui = MakeUi();
    IphoneXAdapter::Instance().Adapt({ui.scaler}, {ui.root});
    RectTransform* panel = Stretched("Panel", ui.root);
    RectTransform* background = Stretched("Background", panel);
    background->gameObject()->AddComponent<StretchAdapter>();
    Frame();
    // The panel in between fills the root, so the background has to undo the root's inset exactly:
    // with a left inset of n, an offsetMin of -n brings its edge back to world x 0.
    EXPECT_EQ(background->offsetMin(), ui.root->offsetMin() * -1);
    EXPECT_EQ(background->offsetMax(), ui.root->offsetMax() * -1);
    auto world = background->GetWorldCorners();
    EXPECT_NEAR(world[0].x, 0, 1e-2f);
    EXPECT_NEAR(world[2].x, 2340, 1e-2f);
}

TEST_F(ScreenAdapterTest, CustomCanvasScalerFitsTheReferenceInsideTheScreen) {
    using M = CanvasScaler::ScreenMatchMode;
    Screen::SetResolution(2340, 1080);
    struct Case {
        M mode;
        float match, scale;
    };
    // The width ratio is 2340 / 1280 = 1.83 and the height ratio 1080 / 720 = 1.5. Matching gives
    // the smaller one whether the match value is 0 or 1, as Expand does; Shrink gives the larger.
    const Case cases[] = {{M::MatchWidthOrHeight, 0, 1.5f},
                          {M::MatchWidthOrHeight, 1, 1.5f},
                          {M::Expand, 0, 1.5f},
                          {M::Shrink, 0, 2340.0f / 1280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CustomCanvasScaler>();
        scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->set_referenceResolution({1280, 720});
        scaler->set_screenMatchMode(c.mode);
        scaler->set_matchWidthOrHeight(c.match);
        // Read without stepping a frame: the setters alone have to bring the canvas's scale factor
        // up to date.
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    }
}

TEST_F(ScreenAdapterTest, CameraAdapterFollowsTheAspect) {
    struct Case {
        int w, h;
        float fov;
    };
    // The field of view is scaled by 1.777 over the aspect: 1.33 widens 40 to about 53.3, and 2.17
    // narrows it to about 32.8.
    const Case cases[] = {{1024, 768, 40 * 1.777f / (1024.0f / 768)},
                          {2340, 1080, 40 * 1.777f / (2340.0f / 1080)}};
    for (const Case& c : cases) {
        Screen::SetResolution(c.w, c.h);
        GameObject* go = GameObject::Create("cam");
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = 40;
        go->AddComponent<CameraAdapter>()->targetCamera = cam;
        Frame();
        EXPECT_FLOAT_EQ(cam->fieldOfView, c.fov);
    }
    EXPECT_NEAR(40 * 1.777f / (1024.0f / 768), 53.3f, 0.05f);
}

TEST_F(ScreenAdapterTest, IconAdapterSettlesOnItsParentSizeWithinTenFrames) {
    RectTransform* parent = Rect(GameObject::CreateWith<RectTransform>("slot"));
    parent->set_sizeDelta({76, 76});
    GameObject* icon = GameObject::CreateWith<RectTransform>("icon", parent);
    icon->AddComponent<IconAdapter>();
    Frame();
    // The scale comes out as the parent's size over 152 on each axis: 76 gives 0.5 here, and 152
    // by 304 gives 1 and 2 below. The z scale becomes 0.
    EXPECT_EQ(icon->transform()->localScale(), (Vector3{0.5f, 0.5f, 0}));
    // Frames two to nine, so that the size set next is picked up in the last frame that still
    // adapts.
    for (int i = 0; i < 8; ++i) Frame();
    parent->set_sizeDelta({152, 304});
    Frame();  // the tenth
    EXPECT_EQ(icon->transform()->localScale(), (Vector3{1, 2, 0}));
    parent->set_sizeDelta({38, 38});
    // The eleventh frame: the count has run out, so the icon no longer follows its parent.
    Frame();
    EXPECT_EQ(icon->transform()->localScale(), (Vector3{1, 2, 0}));

    icon->SetActive(false);
    icon->SetActive(true);  // enabling again restarts the count
    Frame();
    EXPECT_EQ(icon->transform()->localScale(), (Vector3{0.25f, 0.25f, 0}));
}

}  // namespace
