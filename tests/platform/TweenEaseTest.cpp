/*
 * Checks the easing functions that map a tween's normalised time to its progress, and the
 * key-based curves that can take their place. Most tests walk a table of inputs and expected
 * results, and a failure prints the ease or number that caused it. Single points pin down each
 * formula, while sweeps over many inputs check what the curves have in common, such as where they
 * start and end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"

using namespace platform;

namespace {

// One sample: at time t, from 0 to 1, the ease should give the expected progress. That may lie
// outside 0 to 1, as the Back curves show.
struct EasePoint {
    Ease ease;
    float t, expected;
};

// Values worked out by hand from each curve's closed form.
const EasePoint kPoints[] = {
    {Ease::Unset, 0.5f, 0.75f},  // the default ease is OutQuad
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InElastic, 0, 0},
    {Ease::OutElastic, 1, 1},
    {Ease::InOutElastic, 0.5f, 0.5f},
};

TEST(TweenEaseTest, CurvesAtKnownPoints) {
    for (const EasePoint& p : kPoints)
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5f)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(TweenEaseTest, EveryCurveButFlashRunsFromZeroToOne) {
    // Numbers 0 to 31 stop just short of Flash, which is 32 and may end at 0 instead of 1. Number
    // 0 is Unset and behaves as OutQuad.
    for (int n = 0; n < 32; ++n) {
        Ease e = Easing::FromNumber(n);
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-6f) << n;
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-6f) << n;
    }
}

TEST(TweenEaseTest, ElasticAndBackOvershoot) {
    float highest = 0, lowest = 0;
    // Samples both curves at 101 evenly spaced times, ends included, because the extremes lie
    // somewhere inside the range.
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, Easing::Evaluate(Ease::OutElastic, i / 100.0f));
        lowest = std::min(lowest, Easing::Evaluate(Ease::InElastic, i / 100.0f));
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(lowest, -0.05f);
    // A larger overshoot swings further.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f, 3), Easing::Evaluate(Ease::InBack, 0.3f));
}

// The flash count divides the time into equal legs that run up and down in turn. With 3 flashes
// the value is 0.5 at 1/6, reaches 1 at 1/3, is back at 0.5 by 1/2 and ends at 1. An even count
// ends on a downward leg, so at 0.
TEST(TweenEaseTest, FlashGoesBackAndForthOncePerFlash) {
    struct Case {
        Ease ease;
        float flashes, t, expected;
    } cases[] = {
        {Ease::Flash, 3, 1 / 6.0f, 0.5f},
        {Ease::Flash, 3, 1 / 3.0f, 1},
        {Ease::Flash, 3, 0.5f, 0.5f},
        {Ease::Flash, 3, 1, 1},
        {Ease::Flash, 2, 1, 0},
        {Ease::InFlash, 1, 0.5f, 0.25f},
        {Ease::OutFlash, 1, 0.5f, 0.75f},
        {Ease::InOutFlash, 1, 0.25f, 0.125f},
        {Ease::Flash, Easing::kDefaultOvershoot, 1, 0},  // rounds to two flashes
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t, c.flashes), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " x" << c.flashes << " at " << c.t;
}

// The valid numbers run from 0 to 35; those on either side, 36 and -1, fall back to Unset.
TEST(TweenEaseTest, ScriptNumbersNameTheCurves) {
    struct Case {
        int number;
        Ease ease;
    } cases[] = {{0, Ease::Unset},       {1, Ease::Linear},   {6, Ease::OutQuad},      {17, Ease::InExpo},
                 {23, Ease::InElastic},  {27, Ease::OutBack}, {31, Ease::InOutBounce}, {32, Ease::Flash},
                 {35, Ease::InOutFlash}, {36, Ease::Unset},   {-1, Ease::Unset}};
    for (const Case& c : cases) EXPECT_EQ(Easing::FromNumber(c.number), c.ease) << c.number;
}

TEST(TweenEaseTest, AnimationCurveInterpolatesBetweenKeys) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);  // flat before the first key
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 10);  // and after the last

    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // With flat tangents the curve is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);

    // Keys are sorted; an infinite tangent holds the value until the next key.
    AnimationCurve steps({{1, 5, 0, 0}, {0, 1, 0, INFINITY}});
    // The infinite tangent leaves the key at 0, so its value 1 holds right up to time 1, where the
    // next key's 5 takes over at once.
    EXPECT_FLOAT_EQ(steps.Evaluate(0.9f), 1);
    EXPECT_FLOAT_EQ(steps.Evaluate(1), 5);
    // A curve without keys gives 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

}  // namespace
