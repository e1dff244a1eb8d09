/*
 * Checks how a root canvas fits itself to the screen through a scaler that works from a 1280x720
 * reference. The tests change the global Screen state, then read back the canvas's scale factor
 * and its rectangle, whose size times the scale gives the display size again. A new size is picked
 * up on an engine step or a forced update, and adding or disabling a scaler shows its effect with
 * neither. Screen outlives a fixture, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

// Members initialise in declaration order: the engine exists before the canvas object is created,
// and both exist before SetUp resets the screen.
struct UiCanvasTest : ::testing::Test {
    Engine engine;
    GameObject* root = GameObject::CreateWith<RectTransform>("canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    CanvasScaler* scaler = nullptr;
    RectTransform* rect() const { return static_cast<RectTransform*>(root->transform()); }

    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
    void AddScaler(CanvasScaler::ScreenMatchMode mode, float match) {
        scaler = root->AddComponent<CanvasScaler>();
        scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->set_referenceResolution({1280, 720});
        scaler->set_screenMatchMode(mode);
        scaler->set_matchWidthOrHeight(match);
    }
};

TEST_F(UiCanvasTest, ScaleWithScreenSizeModes) {
    using M = CanvasScaler::ScreenMatchMode;
    struct Case {
        int w, h;
        M mode;
        float match, scale;
    };
    // At 2340x1080 the width ratio is 2340 / 1280 = 1.828 and the height ratio 1080 / 720 = 1.5.
    // Expand takes the smaller, Shrink the larger, and a match of 0.5 gives sqrt(1.828 * 1.5) =
    // 1.656.
    const Case cases[] = {
        {2340, 1080, M::MatchWidthOrHeight, 0, 2340.0f / 1280},
        {2340, 1080, M::MatchWidthOrHeight, 1, 1.5f},
        {2340, 1080, M::MatchWidthOrHeight, 0.5f, 1.6559551f},  // the geometric mean of the two
        {2340, 1080, M::MatchWidthOrHeight, 3, 1.5f},           // the blend is clamped
        {2340, 1080, M::Expand, 0, 1.5f},
        {2340, 1080, M::Shrink, 0, 2340.0f / 1280},
        {1280, 1024, M::MatchWidthOrHeight, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " mode " << int(c.mode) << " match " << c.match);
        Screen::SetResolution(c.w, c.h);
        if (scaler) Destroy(scaler);
        AddScaler(c.mode, c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(rect()->sizeDelta().x, c.w / c.scale, 1e-2f);
        EXPECT_NEAR(rect()->sizeDelta().y, c.h / c.scale, 1e-2f);
        EXPECT_NEAR(rect()->localScale().x, c.scale, 1e-5f);
        EXPECT_EQ(rect()->position(), (Vector3{c.w / 2.0f, c.h / 2.0f}));
    }
}

TEST_F(UiCanvasTest, FollowsTheScreenOnTheNextFrameOrWhenForced) {
    AddScaler(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1);
    EXPECT_EQ(rect()->sizeDelta(), (Vector2{1280, 720}));
    Screen::SetResolution(2560, 1080);
    engine.Step();
    EXPECT_EQ(canvas->scaleFactor(), 1.5f);
    EXPECT_EQ(rect()->sizeDelta(), (Vector2{2560 / 1.5f, 720}));

    Screen::SetResolution(1440, 720);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rect()->sizeDelta(), (Vector2{1440, 720}));

    // A target display other than the first renders at that display's size.
    Screen::set_displays({Display{1440, 720}, Display{1024, 768}});
    // Match 1 follows the height, so this display's 768 sets the scale.
    canvas->set_targetDisplay(1);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas->scaleFactor(), 768.0f / 720);

    // No step or forced update follows: the scale must fall back to 1 and the rectangle to the
    // display's own size at once.
    scaler->set_enabled(false);
    EXPECT_EQ(canvas->scaleFactor(), 1);
    EXPECT_EQ(rect()->sizeDelta(), (Vector2{1024, 768}));
}

TEST_F(UiCanvasTest, OnlyRootCanvasesFollowTheScreen) {
    AddScaler(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0);
    GameObject* nestedObj = GameObject::CreateWith<RectTransform>("nested", root->transform());
    auto* nestedRect = static_cast<RectTransform*>(nestedObj->transform());
    nestedRect->set_sizeDelta({50, 60});
    auto* nested = nestedObj->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    // The width ratio 640 / 1280 halves the root's scale, while the nested rectangle must come
    // through the same update unchanged.
    Screen::SetResolution(640, 360);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(nestedRect->sizeDelta(), (Vector2{50, 60}));
    EXPECT_EQ(canvas->scaleFactor(), 0.5f);
}

}  // namespace
