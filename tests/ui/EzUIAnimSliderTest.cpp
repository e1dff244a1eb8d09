/*
 * Steps an EzUIAnimSlider through frames to check that an animated set glides at a steady rate,
 * while a near target or a plain set lands at once.
 */
#include <cmath>

#include "ui/EzUIAnimSlider.h"
#include "WidgetFixture.h"

using namespace platform;

struct AnimSliderTest : WidgetTest {
    EzUIAnimSlider* slider = UiObject("bar")->AddComponent<EzUIAnimSlider>();
};

TEST_F(AnimSliderTest, GlidesAtItsSpeedAndStopsCloseToTheTarget) {
    slider->set_value(0.2f);
    slider->SetValue(0.5f, true);
    // Four steps cover 0.1, so a step is worth 0.025 and the whole 0.3 takes about twelve.
    Step(4);
    EXPECT_NEAR(slider->value(), 0.3f, 1e-4f);
    int frames = 4;
    // The cap ends the loop if the glide never does.
    while (slider->gliding() && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 1.2, 0.05);
    EXPECT_NEAR(slider->value(), 0.5f, 0.001f);

    slider->SetValue(0.1f, true);
    Step();
    EXPECT_NEAR(slider->value(), 0.475f, 1e-4f);
}

TEST_F(AnimSliderTest, CloseTargetsAndPlainSetsApplyAtOnce) {
    slider->set_value(0.2f);
    slider->SetValue(0.2004f, true);
    EXPECT_FALSE(slider->gliding());
    EXPECT_FLOAT_EQ(slider->value(), 0.2004f);
    slider->SetValue(0.9f, true);
    // A plain set also drops the glide towards 0.9, which the two later frames would otherwise
    // show.
    slider->SetValue(0.7f, false);
    EXPECT_FALSE(slider->gliding());
    Step(2);
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
}
