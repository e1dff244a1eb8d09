#pragma once

namespace platform {

// The standard easing curves. The numbers are a contract with content: scripts
// pick an ease by its number, so the order never changes.
enum class Ease {
    Unset = 0,  // the default ease (OutQuad)
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

class Easing {
  public:
    static constexpr int kCount = 36;
    static constexpr float kDefaultOvershoot = 1.70158f;

    // Maps linear progress t in [0, 1] to eased progress. `overshootOrAmplitude`
    // is the overshoot of the Back curves, the amplitude of the Elastic curves
    // and the number of flashes of the Flash curves (rounded, at least one);
    // `period` shapes the Elastic curves (0 picks the usual period).
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                          float period = 0);
    // The ease of a script's ease number; numbers outside 0..35 fall back to Unset.
    static Ease FromNumber(int number);
};

}  // namespace platform
