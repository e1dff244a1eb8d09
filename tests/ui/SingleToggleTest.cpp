/*
 * Checks a toggle that switches two lists of targets in opposite ways, and an image whose UV width
 * follows a slider two levels above it.
 */
#include "platform/engine/Animation.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "ui/SingleToggle.h"
#include "ui/SubImage.h"
#include "WidgetFixture.h"

using namespace platform;

TEST_F(WidgetTest, ToggleSwitchesObjectsAndBehavioursOppositeWays) {
    auto* shown = GameObject::Create("shown");
    auto* hidden = GameObject::Create("hidden");
    auto* behaviour = GameObject::Create("b")->AddComponent<Animation>();
    auto* gone = GameObject::Create("gone");
    auto* toggle = GameObject::Create("toggle")->AddComponent<SingleToggle>();
    // A null entry and an object destroyed before the first switch stand among the targets; the
    // toggle has to pass over both.
    toggle->active = {shown, nullptr, gone};
    // The list takes objects and behaviours alike: an object is switched by its active state, a
    // behaviour by its enabled flag.
    toggle->inactive = {hidden, behaviour};
    engine->Destroy(gone);
    Step();
    toggle->Off();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_TRUE(behaviour->enabled());
    toggle->On();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(behaviour->enabled());
}

TEST_F(WidgetTest, SubImageWidthFollowsTheGrandparentsSlider) {
    auto* bar = UiObject("bar");
    auto* slider = bar->AddComponent<Slider>();
    slider->set_value(0.4f);
    auto* fill = UiObject("fill", UiObject("area", bar));
    auto* sub = fill->AddComponent<SubImage>();
    // No frame is stepped: the change of size alone makes the image take its width from the
    // slider's 0.4.
    static_cast<RectTransform*>(fill->transform())->set_sizeDelta({50, 10});
    EXPECT_EQ(sub->_BloodSlider.get(), slider);
    EXPECT_EQ(sub->uvRect(), (Rect{0, 0, 0.4f, 1}));

    auto* loose = UiObject("loose")->AddComponent<SubImage>();
    static_cast<RectTransform*>(loose->transform())->set_sizeDelta({50, 10});
    // With no slider to follow, the image keeps its full width.
    EXPECT_EQ(loose->uvRect(), (Rect{0, 0, 1, 1}));
}
