// The shortcut makers of Tweens: tweens of transform, rect transform and
// canvas group properties, each with its component as target.
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "platform/tween/Tweener.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/VibrationTweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Runs before any tween is made, so a null component throws and leaves no half-built tween in the
// live list.
template <class C>
C* Require(C* c) {
    if (!c) throw std::invalid_argument("a tween shortcut needs a component");
    return c;
}

// The glm constructor takes w first, while Quaternion is built as x, y, z, w. Every crossing
// between the two types here has to reorder the parts, or the result is a different rotation.
glm::quat ToGlm(Quaternion q) {
    return {q.w, q.x, q.y, q.z};
}

// Walks from t up to the root, putting each parent's local rotation on the left: a child turned 30
// degrees about y under a parent turned 60 about y gives 90. Null gives the identity, which
// SetWorldRotation relies on for a transform without a parent.
glm::quat WorldRotation(const Transform* t) {
    glm::quat q(1, 0, 0, 0);
    for (; t; t = t->parent()) q = ToGlm(t->localRotation()) * q;
    return q;
}

// Solves parent * local = world for local, so with a parent at 60 degrees about y and a wanted 90
// it stores 30. The parent chain is read again on each write, so the world rotation comes out
// right even while a parent turns.
void SetWorldRotation(Transform* t, Quaternion world) {
    glm::quat parent = WorldRotation(t->parent());
    glm::quat local = glm::inverse(parent) * ToGlm(world);
    t->set_localRotation({local.x, local.y, local.z, local.w});
}

// The cast is unchecked: T must be the value type of the To overload that made the tween, such as
// Vector2 for an anchored position and float for one axis of it. A mismatch compiles but is
// undefined behaviour.
template <class T>
Tween& Snapped(Tween& t, bool snapping) {
    static_cast<Tweener<T>&>(t).set_snapping(snapping);
    return t;
}

// Only for tweens from Punch and Shake, which are VibrationTweeners; they are not
// Tweener<Vector3>, although they too drive a Vector3.
Tween& SnappedVibration(Tween& t, bool snapping) {
    static_cast<VibrationTweener&>(t).set_snapping(snapping);
    return t;
}

// Punches and shakes of a rotation work on its Euler angles.
std::function<Vector3()> EulerGetter(Transform* t) {
    return [t] { return t->localRotation().eulerAngles(); };
}
// Each write replaces the whole local rotation with one built from the three angles, so another
// tween that rotates the same transform does not blend with this one.
std::function<void(Vector3)> EulerSetter(Transform* t) {
    return [t](Vector3 e) { t->set_localRotation(Quaternion::Euler(e.x, e.y, e.z)); };
}

}  // namespace

// The lambdas hold the bare pointer and do not keep the transform alive. SetTarget is what guards
// them: Tweens::Update checks the targets before it advances a tween, and kills the tween instead
// of calling the setter. The other shortcuts depend on SetTarget in the same way.
Tween& Tweens::Move(Transform* t, Vector3 to, float duration, bool snapping) {
    Require(t);
    auto& tw = To([t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); }, to, duration);
    return Snapped<Vector3>(tw, snapping).SetTarget(t);
}

// Works in the parent's space, so the object still follows its parent while the tween runs.
Tween& Tweens::LocalMove(Transform* t, Vector3 to, float duration, bool snapping) {
    Require(t);
    auto& tw =
        To([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); }, to, duration);
    return Snapped<Vector3>(tw, snapping).SetTarget(t);
}

// Tweens the world rotation, which is worked out through the whole parent chain on each read and
// each write; LocalRotate avoids that walk.
Tween& Tweens::Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    Require(t);
    return ToRotation(
               [t] {
                   glm::quat q = WorldRotation(t);
                   return Quaternion{q.x, q.y, q.z, q.w};
               },
               [t](Quaternion q) { SetWorldRotation(t, q); }, euler, duration, mode)
        .SetTarget(t);
}

Tween& Tweens::LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    Require(t);
    return ToRotation([t] { return t->localRotation(); }, [t](Quaternion q) { t->set_localRotation(q); },
                      euler, duration, mode)
        .SetTarget(t);
}

Tween& Tweens::Scale(Transform* t, Vector3 to, float duration) {
    Require(t);
    return To([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, to, duration)
        .SetTarget(t);
}

// Uses the same factor on all three axes; the null check happens in the overload it calls.
Tween& Tweens::Scale(Transform* t, float to, float duration) {
    return Scale(t, Vector3(to, to, to), duration);
}

Tween& Tweens::AnchorPos(RectTransform* t, Vector2 to, float duration, bool snapping) {
    Require(t);
    auto& tw = To([t] { return t->anchoredPosition(); }, [t](Vector2 v) { t->set_anchoredPosition(v); }, to,
                  duration);
    return Snapped<Vector2>(tw, snapping).SetTarget(t);
}

// Only x is tweened and snapped. The setter reads y afresh at every write, so an AnchorPosY tween
// can run on the same target at once: one may take x to 100 while the other takes y to 50, and
// neither undoes the other.
Tween& Tweens::AnchorPosX(RectTransform* t, float to, float duration, bool snapping) {
    Require(t);
    auto& tw = To([t] { return t->anchoredPosition().x; },
                  [t](float x) {
                      t->set_anchoredPosition({x, t->anchoredPosition().y});
                  },
                  to, duration);
    return Snapped<float>(tw, snapping).SetTarget(t);
}

// The mirror of AnchorPosX: x is read at each write and put back unchanged.
Tween& Tweens::AnchorPosY(RectTransform* t, float to, float duration, bool snapping) {
    Require(t);
    auto& tw = To([t] { return t->anchoredPosition().y; },
                  [t](float y) {
                      t->set_anchoredPosition({t->anchoredPosition().x, y});
                  },
                  to, duration);
    return Snapped<float>(tw, snapping).SetTarget(t);
}

Tween& Tweens::SizeDelta(RectTransform* t, Vector2 to, float duration, bool snapping) {
    Require(t);
    auto& tw = To([t] { return t->sizeDelta(); }, [t](Vector2 v) { t->set_sizeDelta(v); }, to, duration);
    return Snapped<Vector2>(tw, snapping).SetTarget(t);
}

// Has no snapping option, as rounding an alpha between 0 and 1 would leave only the two ends. The
// end value is passed on without clamping.
Tween& Tweens::Fade(CanvasGroup* g, float to, float duration) {
    Require(g);
    return To([g] { return g->alpha(); }, [g](float a) { g->set_alpha(a); }, to, duration).SetTarget(g);
}

// The waypoints are world positions. The list is taken by value and moved onward, so a caller that
// passes a temporary pays for no copy.
Tween& Tweens::Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type,
                    int resolution) {
    Require(t);
    return ToPath([t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); }, std::move(waypoints),
                  duration, type, resolution)
        .SetTarget(t);
}

// Reads and writes the local position, so the waypoints are in the parent's space.
Tween& Tweens::LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type,
                         int resolution) {
    Require(t);
    return ToPath([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); },
                  std::move(waypoints), duration, type, resolution)
        .SetTarget(t);
}

// Vibrates the local position, so the parent may move meanwhile. Snapping has to go through
// SnappedVibration because of the tweener's type.
Tween& Tweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity,
                             bool snapping) {
    Require(t);
    auto& tw = Punch([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); }, punch,
                     duration, vibrato, elasticity);
    return SnappedVibration(tw, snapping).SetTarget(t);
}

Tween& Tweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Require(t);
    return Punch([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, punch, duration,
                 vibrato, elasticity)
        .SetTarget(t);
}

// The punch is a change of Euler angles, not a direction in space.
Tween& Tweens::PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Require(t);
    return Punch(EulerGetter(t), EulerSetter(t), punch, duration, vibrato, elasticity).SetTarget(t);
}

// Note the order of the two flags: snapping comes before fadeOut here, and both are bool, so
// swapped arguments compile. Snapping is set on the tweener, while fadeOut goes to Shake.
Tween& Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    Require(t);
    auto& tw = Shake([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); },
                     duration, strength, vibrato, randomness, fadeOut);
    return SnappedVibration(tw, snapping).SetTarget(t);
}

// The vibration tweener works on Vector3 only, so position and strength are widened on the way in
// and z is dropped on the way out; only x and y reach the rect transform.
Tween& Tweens::ShakeAnchorPos(RectTransform* t, float duration, Vector2 strength, int vibrato,
                              float randomness, bool snapping, bool fadeOut) {
    Require(t);
    auto& tw = Shake([t] { return Vector3(t->anchoredPosition()); },
                     [t](Vector3 v) { t->set_anchoredPosition(Vector2(v)); }, duration, Vector3(strength),
                     vibrato, randomness, fadeOut);
    return SnappedVibration(tw, snapping).SetTarget(t);
}

Tween& Tweens::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    Require(t);
    return Shake([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, duration,
                 strength, vibrato, randomness, fadeOut)
        .SetTarget(t);
}

Tween& Tweens::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                             bool fadeOut) {
    Require(t);
    return Shake(EulerGetter(t), EulerSetter(t), duration, strength, vibrato, randomness, fadeOut)
        .SetTarget(t);
}

}  // namespace platform
