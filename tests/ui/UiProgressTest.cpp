/*
 * Runs a progress bar from Begin, which shows the slider at 0, through steps that copy the
 * function's value to it, to ProgressOver, which hides it.
 */
#include "platform/ui/Slider.h"
#include "ui/UiProgress.h"
#include "WidgetFixture.h"

using namespace platform;

TEST_F(WidgetTest, ProgressBarShowsTheFunctionsValueEachFrame) {
    auto* barObj = UiObject("bar");
    barObj->SetActive(false);
    auto* bar = barObj->AddComponent<Slider>();
    bar->set_value(0.6f);
    auto* progress = GameObject::Create("progress")->AddComponent<UiProgress>();
    progress->slider = bar;
    float done = 0.25f;
    IProgressBar* asBar = progress;
    asBar->Begin([&] { return done; });
    EXPECT_TRUE(barObj->activeSelf());
    EXPECT_EQ(bar->value(), 0);
    Step();
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    asBar->ProgressOver();
    EXPECT_FALSE(barObj->activeSelf());
    done = 1;
    // Hiding the bar does not end the updates: the step still copies the new value.
    Step();
    EXPECT_FLOAT_EQ(bar->value(), 1);
}
