/*
 * Maps the progress t of a tween, normally 0 to 1, to eased progress. Easing::Evaluate selects the
 * formula and hands the bounce, elastic and flash families to the helpers above it. The meaning of
 * s depends on the curve: amplitude for Elastic, overshoot for Back, number of flashes for Flash;
 * p is the period and matters only to Elastic. Nothing is stored between calls, and results may
 * leave the range 0 to 1 on the Back and Elastic curves.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of equal steepness, each shifted along t and raised so that neighbours meet at 1.
// At t = 1/2.75 the first gives 1, and the second gives 0.25 + 0.75 = 1. Changing one constant
// alone opens a jump at a join.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The same curve turned around in both time and value, so it starts at 0 and ends at 1.
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

// The phase shift of the Elastic curves for an amplitude, adjusting a small one.
float ElasticShift(float& amplitude, float period) {
    // std::asin needs an argument of at most 1, so a smaller amplitude is raised. The caller's
    // variable changes too and must be used for the wave only after this call. A quarter period is
    // what the general formula gives for amplitude 1.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / kTwoPi * std::asin(1 / amplitude);
}

// The Flash curves go back and forth between 0 and 1 once per flash; an even
// number of flashes therefore ends where it began.
float FlashCurve(Ease ease, float t, float flashes) {
    // The count is rounded to a whole number, and zero or less counts as one flash.
    int n = std::max(1, static_cast<int>(std::lround(flashes)));
    float s = t * static_cast<float>(n);
    // At t = 1, s equals n; the limit keeps that point at the end of the last flash (u = 1)
    // instead of the start of one that does not exist.
    int seg = std::min(n - 1, static_cast<int>(s));
    float u = s - static_cast<float>(seg);
    float shaped = u;
    // The easing shapes each flash by itself, not the sequence as a whole.
    if (ease == Ease::InFlash)
        shaped = u * u;
    else if (ease == Ease::OutFlash)
        shaped = 1 - (1 - u) * (1 - u);
    else if (ease == Ease::InOutFlash)
        shaped = u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    // Odd segments run backwards. With 4 flashes and t = 0.3, s is 1.2, so segment 1 is at u = 0.2
    // and plain Flash returns 0.8.
    return seg % 2 == 0 ? shaped : 1 - shaped;
}

}  // namespace

// Numbers outside the enum become Unset, which Evaluate treats as OutQuad.
Ease Easing::FromNumber(int number) {
    return number >= 0 && number < kCount ? static_cast<Ease>(number) : Ease::Unset;
}

float Easing::Evaluate(Ease ease, float t, float s, float p) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -0.5f * ((2 * t - 1) * (2 * t - 3) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            // The InOut power curves use one formula per half, and both must give 0.5 in the
            // middle: here 4 * 0.125, and below, with u = -1, 0.5 * (-1 + 2).
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * (u * u * u + 2);
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            // An even power loses the sign of u, so the Quart formulas subtract where Cubic and
            // Quint add.
            return -(u * u * u * u - 1);
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = 2 * t - 2;
            return -0.5f * (u * u * u * u - 2);
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * (u * u * u * u * u + 2);
        }
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0; the test makes the start
            // exact. The other Expo curves pin their ends for the same reason.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
        case Ease::InCirc:
            // The lower limit of 0 keeps a t slightly past 1 from producing NaN in the square
            // root.
            return -(std::sqrt(std::max(0.0f, 1 - t * t)) - 1);
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(std::max(0.0f, 1 - u * u));
        }
        case Ease::InOutCirc: {
            float u = 2 * t;
            if (u < 1) return -0.5f * (std::sqrt(std::max(0.0f, 1 - u * u)) - 1);
            u -= 2;
            return 0.5f * (std::sqrt(std::max(0.0f, 1 - u * u)) + 1);
        }
        case Ease::InElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // A period of 0 selects the default and would otherwise be a divisor below.
            if (p == 0) p = 0.3f;
            float shift = ElasticShift(s, p);
            float u = t - 1;
            return -(s * std::pow(2.0f, 10 * u) * std::sin((u - shift) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (p == 0) p = 0.3f;
            float shift = ElasticShift(s, p);
            // The shift makes the sine equal -1/s at t = 0, so the curve begins at s * (-1/s) + 1
            // = 0 for whatever amplitude is in use.
            return s * std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (p == 0) p = 0.45f;
            float shift = ElasticShift(s, p);
            // u runs from -1 to 1, so the wave swells up to the middle and dies away after it;
            // both branches give 0.5 at u = 0.
            float u = 2 * t - 1;
            float wave = std::sin((u - shift) * kTwoPi / p);
            if (u < 0) return -0.5f * s * std::pow(2.0f, 10 * u) * wave;
            return 0.5f * s * std::pow(2.0f, -10 * u) * wave + 1;
        }
        case Ease::InBack:
            // A positive s first pulls the value below 0: with s = 2 and t = 0.5 the result is
            // 0.25 * (1.5 - 2) = -0.125. With s = 0 this is InCubic.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            float k = s * 1.525f;
            float u = 2 * t;
            // The halves meet at 0.5 whatever k is, because k cancels out at u = 1 here and at u =
            // -1 below.
            if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
            u -= 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // InBounce is squeezed into the lower half of the range and OutBounce into the upper
            // half, meeting at 0.5.
            return t < 0.5f ? InBounce(2 * t) * 0.5f : OutBounce(2 * t - 1) * 0.5f + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashCurve(ease, t, s);
    }
    // Reached only by an Ease value that has no case above; progress then passes through
    // unchanged.
    return t;
}

}  // namespace platform
