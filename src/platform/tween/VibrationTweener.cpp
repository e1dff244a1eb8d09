/*
 * Precomputes a list of offsets around a start value, then plays them back by interpolating from
 * one to the next. The two public setups store the callbacks and limits, Startup reads the start
 * value and fills offsets_, and RenderAt adds the eased offset to the start and passes the sum to
 * the setter. That order matters: Startup calls the getter, and RenderAt indexes offsets_, which
 * is empty until Startup has run.
 */
#include "platform/tween/VibrationTweener.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Random.h"

namespace platform {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180;
}

void VibrationTweener::Setup(Getter getter, Setter setter, Vector3 amount, float duration, int vibrato) {
    getter_ = std::move(getter);
    setter_ = std::move(setter);
    amount_ = amount;
    duration_ = std::max(0.0f, duration);
    vibrato_ = vibrato;
}

void VibrationTweener::SetupPunch(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato,
                                  float elasticity) {
    Setup(std::move(getter), std::move(setter), punch, duration, vibrato);
    shake_ = false;
    elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
}

void VibrationTweener::SetupShake(Getter getter, Setter setter, Vector3 strength, float duration, int vibrato,
                                  float randomness, bool fadeOut) {
    Setup(std::move(getter), std::move(setter), strength, duration, vibrato);
    shake_ = true;
    randomness_ = std::clamp(randomness, 0.0f, 180.0f);
    fadeOut_ = fadeOut;
}

// Points a second times seconds, cut to a whole number: 10 over 0.5 s gives 5. The minimum of 2
// leaves one swing before the final zero and keeps the division by n - 1 in Startup valid.
int VibrationTweener::StepCount() const {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato_) * duration_));
}

void VibrationTweener::Startup() {
    if (speedBased_) throw std::logic_error("a punch or shake cannot be speed based");
    start_ = getter_();
    int n = StepCount();
    offsets_.assign(static_cast<size_t>(n), Vector3{});
    float angle = shake_ ? Random::Range(0.0f, 360.0f) : 0;
    // The last offset is left at zero, so the value lands on its start. With 5 steps decay runs 1,
    // 0.75, 0.5, 0.25, and a punch with elasticity 0.5 is scaled by 1, -0.375, 0.5, -0.125.
    for (int i = 0; i + 1 < n; ++i) {
        float decay = 1 - static_cast<float>(i) / static_cast<float>(n - 1);
        if (!shake_) {
            float side = i % 2 == 0 ? 1 : -elasticity_;
            offsets_[i] = amount_ * (side * decay);
            continue;
        }
        // Half a turn sends each jump across to the other side; the random part bends it, and a
        // randomness of 0 keeps the shake on one line.
        if (i > 0) angle += 180 + Random::Range(-randomness_, randomness_);
        float tilt = amount_.z != 0 ? Random::Range(-randomness_, randomness_) * 0.5f * kDegToRad : 0;
        float a = angle * kDegToRad, scale = fadeOut_ ? decay : 1;
        offsets_[i] = Vector3(amount_.x * std::cos(a) * std::cos(tilt),
                              amount_.y * std::sin(a) * std::cos(tilt), amount_.z * std::sin(tilt)) *
                      scale;
    }
}

void VibrationTweener::RenderAt(int loop, float pos, bool) {
    int inc;
    float t = Progress(loop, pos, inc);
    int n = static_cast<int>(offsets_.size());
    float s = t * static_cast<float>(n);
    // At t = 1 the product s equals n, one past the end, so the last step is used with a fraction
    // of 1. With 5 steps and t = 0.5, s is 2.5: halfway from offsets_[1] to offsets_[2].
    int step = std::min(n - 1, static_cast<int>(s));
    Vector3 from = step > 0 ? offsets_[step - 1] : Vector3{}, to = offsets_[step];
    Vector3 v = start_ + from + (to - from) * Eased(s - static_cast<float>(step));
    if (snapping_) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    setter_(v);
}

// Puts the fields back to their declared defaults, since each setup writes just its own share of
// them and snapping would otherwise carry over to the next use.
void VibrationTweener::Clear() {
    Tween::Clear();
    getter_ = nullptr;
    setter_ = nullptr;
    shake_ = snapping_ = false;
    fadeOut_ = true;
    amount_ = start_ = {};
    vibrato_ = 10;
    elasticity_ = 1;
    randomness_ = 90;
    offsets_.clear();
}

}  // namespace platform
