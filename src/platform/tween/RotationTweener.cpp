/*
 * Turns a rotation by scaling a fixed change in Euler degrees with eased progress. Startup reads
 * the current rotation and works out that change for the mode, and RenderAt rebuilds the result
 * from the stored start on every call, so errors don't build up from frame to frame.
 */
#include "platform/tween/RotationTweener.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace platform {

namespace {

glm::quat ToGlm(Quaternion q) {
    return {q.w, q.x, q.y, q.z};
}
Quaternion FromGlm(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

// The same turn as `deg`, within (-180, 180].
float Shortest(float deg) {
    // fmod keeps the sign and stays within one turn, so a single correction is enough: 340 becomes
    // -20, and -180 becomes 180.
    float d = std::fmod(deg, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

void RotationTweener::Setup(Getter getter, Setter setter, Vector3 endEuler, float duration, RotateMode mode) {
    getter_ = std::move(getter);
    setter_ = std::move(setter);
    end_ = endEuler;
    duration_ = std::max(0.0f, duration);
    mode_ = mode;
}

void RotationTweener::Startup() {
    start_ = getter_();
    startEuler_ = start_.eulerAngles();
    bool additive = relative_ || mode_ == RotateMode::WorldAxisAdd || mode_ == RotateMode::LocalAxisAdd;
    // In the additive cases the given angles already are the change.
    change_ = additive ? end_ : end_ - startEuler_;
    // Going from 350 to 10 degrees gives -340, which wraps to a turn of 20.
    if (mode_ == RotateMode::Fast) change_ = {Shortest(change_.x), Shortest(change_.y), Shortest(change_.z)};
    // The speed is in degrees per second, measured on the three angle changes taken as one vector.
    if (speedBased_) duration_ = duration_ > 0 ? change_.magnitude() / duration_ : 0;
}

void RotationTweener::RenderAt(int loop, float pos, bool) {
    int inc;
    float t = Progress(loop, pos, inc);
    // Two finished incremental loops and half of the third make 2.5 times the change.
    Vector3 turn = change_ * (static_cast<float>(inc) + Eased(t));
    switch (mode_) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360: {
            Vector3 e = startEuler_ + turn;
            setter_(Quaternion::Euler(e.x, e.y, e.z));
            break;
        }
        case RotateMode::WorldAxisAdd:
            // The product applies its right side first, so a turn on the left acts about the world
            // axes and one on the right about the object's own.
            setter_(FromGlm(ToGlm(Quaternion::Euler(turn.x, turn.y, turn.z)) * ToGlm(start_)));
            break;
        case RotateMode::LocalAxisAdd:
            setter_(FromGlm(ToGlm(start_) * ToGlm(Quaternion::Euler(turn.x, turn.y, turn.z))));
            break;
    }
}

void RotationTweener::Clear() {
    Tween::Clear();
    getter_ = nullptr;
    setter_ = nullptr;
    end_ = startEuler_ = change_ = {};
    start_ = {};
    mode_ = RotateMode::Fast;
}

}  // namespace platform
