/*
 * Drives an item across the screen and checks which animation its position selects. Inside the
 * left or right edge band the item's clip is sampled at a time that follows its depth in the band,
 * while between the bands the idle clip plays normally. Build wires the controller to four
 * markers, a scroll view and a clip player. ScrollTo then moves the item and raises the scroll
 * event that makes the controller evaluate it. Evaluation begins with the first frame, so the
 * tests run one before they expect samples.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/ui/ScrollRect.h"
#include "presentation/QoroBhvLevelItemHideAnimCtrl.h"
#include "presentation/PresentationFixture.h"
#include "ui/SimpleAnim.h"

using namespace platform;
using Pose = Animation::Pose;

namespace {

// One clip shown at full weight.
std::vector<Pose> Only(const char* clip, float at) { return {Pose{clip, at, 1}}; }

struct HideAnimTest : PresentationTest {
    ScrollRect* scroll = nullptr;
    RectTransform* item = nullptr;
    Animation* anim = nullptr;
    QoroBhvLevelItemHideAnimCtrl* ctrl = nullptr;

    RectTransform* Marker(const std::string& name, float x) {
        RectTransform* r = NewRect(name, nullptr, {1, 1});
        r->set_anchoredPosition({x, 300});
        return r;
    }
    // Bands from 0 to 100 and from 1180 to 1280 of the screen.
    void Build(float ll = 0, float lr = 100) {
        AddMainCamera();
        scroll = NewRect("Map")->gameObject()->AddComponent<ScrollRect>();
        item = NewRect("Item", nullptr, {50, 50});
        item->set_anchoredPosition({600, 200});
        // Components are added and linked while the item is inactive, so the controller is first
        // enabled with its markers, scroll view and clip names in place.
        item->gameObject()->SetActive(false);
        anim = item->gameObject()->AddComponent<Animation>();
        anim->AddClip("left", 1);
        anim->AddClip("right", 1);
        anim->AddClip("idle", 2, WrapMode::Loop);
        auto* player = item->gameObject()->AddComponent<SimpleAnim>();
        ctrl = item->gameObject()->AddComponent<QoroBhvLevelItemHideAnimCtrl>();
        ctrl->LeftLeftSide = Marker("LL", ll);
        ctrl->LeftRightSide = Marker("LR", lr);
        ctrl->RightLeftSide = Marker("RL", 1180);
        ctrl->RightRightSide = Marker("RR", 1280);
        ctrl->ScrollRect = scroll;
        ctrl->RectTran = item;
        ctrl->SimpleAnim = player;
        ctrl->LeftAnimName = "left";
        ctrl->RightAnimName = "right";
        ctrl->IdleAnimName = "idle";
        item->gameObject()->SetActive(true);
    }
    // The event's value is the same on each call; what changes the result is the item's position,
    // which must therefore be set before the event is raised.
    void ScrollTo(float x) {
        item->set_anchoredPosition({x, 200});
        scroll->onValueChanged().Invoke({0.5f, 0});
    }
};

}  // namespace

TEST_F(HideAnimTest, EdgeBandsSampleTheirClipsByDepth) {
    Build();
    Frame();
    struct Case {
        float x;
        Pose pose;
    };
    // Depth is measured from the inner edge of a band and clamped to 0..1. On the left, x = 50
    // gives (100 - 50) / 100 = 0.5 and x = -50 stops at 1. On the right, x = 1255 gives (1255 -
    // 1180) / 100 = 0.75 and x = 1400 stops at 1. The inner edges 100 and 1180 themselves count as
    // depth 0.
    const Case cases[] = {
        {100, {"left", 0, 1}},  {50, {"left", 0.5f, 1}},    {-50, {"left", 1, 1}},
        {1180, {"right", 0, 1}}, {1255, {"right", 0.75f, 1}}, {1400, {"right", 1, 1}},
    };
    for (const Case& c : cases) {
        ScrollTo(c.x);
        EXPECT_EQ(anim->lastSample(), (std::vector<Pose>{c.pose})) << c.x;
        EXPECT_FALSE(anim->isPlaying());
    }
}

TEST_F(HideAnimTest, BetweenTheBandsIdlePlaysWithoutRestarting) {
    Build();
    ScrollTo(650);
    EXPECT_EQ(anim->sampleCount(), 0);  // nothing before the first frame
    Frame();
    EXPECT_TRUE(anim->IsPlaying("idle"));
    // Before idle starts, the item is put into the undisturbed pose, the left clip at time 0, so
    // nothing of an edge pose remains.
    EXPECT_EQ(anim->lastSample(), Only("left", 0));
    Frame(0.5);
    int samples = anim->sampleCount();
    float played = anim->GetState("idle")->time();
    EXPECT_GT(played, 0.5f);
    ScrollTo(700);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    // An unchanged time and sample count prove that a further scroll event between the bands
    // neither restarts idle nor samples the edge clip again.
    EXPECT_EQ(anim->GetState("idle")->time(), played);
    EXPECT_EQ(anim->sampleCount(), samples);

    // Entering a band has to stop idle, or it would overwrite the sampled pose: (100 - 20) / 100 =
    // 0.8.
    ScrollTo(20);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_EQ(anim->lastSample(), Only("left", 0.8f));
}

TEST_F(HideAnimTest, ListensOnlyWhileEnabled) {
    Build();
    Frame();
    ctrl->set_enabled(false);
    int samples = anim->sampleCount();
    ScrollTo(50);
    EXPECT_EQ(anim->sampleCount(), samples);
    ctrl->set_enabled(true);  // evaluated again on enabling
    EXPECT_EQ(anim->lastSample(), Only("left", 0.5f));
    ScrollTo(1255);
    EXPECT_EQ(anim->lastSample(), Only("right", 0.75f));
    // The scripts refresh an item directly.
    item->set_anchoredPosition({75, 200});
    ctrl->OnValueChange({0, 0});
    EXPECT_EQ(anim->lastSample(), Only("left", 0.25f));
}

TEST_F(HideAnimTest, ABandWithoutWidthIsEnteredAtOnce) {
    // Both left markers sit at 100, so the band's width is 0 and depth cannot come from a
    // division. One unit outside gives full depth, the edge itself gives 0.
    Build(100, 100);
    Frame();
    ScrollTo(99);
    EXPECT_EQ(anim->lastSample(), Only("left", 1));
    ScrollTo(100);
    EXPECT_EQ(anim->lastSample(), Only("left", 0));
}

TEST_F(HideAnimTest, MissingMarkersAreReportedAndLeaveTheItemAlone) {
    Build();
    // The marker is cleared after activation but before the first frame, which is when the markers
    // are checked. The later scroll adds neither a sample nor a second error.
    ctrl->RightRightSide = nullptr;
    Frame();
    ScrollTo(50);
    EXPECT_EQ(anim->sampleCount(), 0);
    EXPECT_EQ(log.errors, (std::vector<std::string>{"QoroBhvLevelItemHideAnimCtrl Item error missing side markers"}));
}
