/*
 * Scrolls a raw image's UV offset and turns a spinner, one 0.1 s frame at a time, and compares the
 * result with values worked out by hand.
 */
#include "ui/RawImageUVScroll.h"
#include "ui/UiRotateAni.h"
#include "WidgetFixture.h"

using namespace platform;

TEST_F(WidgetTest, UvScrollWrapsPastOneEitherWay) {
    struct Case {
        float start, speed, expected;
    };
    // Frames of 0.1 s with a direction of 1: a speed of 1 moves by 0.1.
    for (Case c : {Case{0.95f, 1, 0.05f}, Case{-0.95f, -1, -0.05f}, Case{0.5f, 1, 0.6f}}) {
        auto* go = UiObject("bg");
        auto* raw = go->AddComponent<RawImage>();
        // Both axes get the same start, so one expected value serves x and y. 0.95 + 0.1 = 1.05
        // wraps to 0.05, and -1.05 wraps to -0.05, keeping its sign.
        raw->set_uvRect({c.start, c.start, 2, 3});
        auto* scroll = go->AddComponent<RawImageUVScroll>();
        scroll->Speed = {c.speed, c.speed};
        scroll->Direction = 1;
        Step();
        EXPECT_NEAR(raw->uvRect().x, c.expected, 1e-5f) << c.start;
        EXPECT_NEAR(raw->uvRect().y, c.expected, 1e-5f) << c.start;
        EXPECT_EQ(raw->uvRect().size(), (Vector2{2, 3}));
        go->SetActive(false);
    }
}

TEST_F(WidgetTest, SpinnerTurnsAboutItsForwardAxis) {
    auto* go = UiObject("spin");
    auto* spin = go->AddComponent<UiRotateAni>();
    Step();  // 5 × 90 × 0.1 = 45 degrees a frame
    EXPECT_NEAR(go->transform()->localRotation().eulerAngles().z, 45, 1e-3f);
    Step();
    EXPECT_NEAR(go->transform()->localRotation().eulerAngles().z, 90, 1e-3f);
    // Takes effect at once, with no step in between.
    spin->Reset();
    EXPECT_EQ(go->transform()->localRotation(), Quaternion{});
}
