/*
 * Runs one coin's flight as a coroutine hosted by the controller. SetExpansion and SetTarget only
 * store numbers, so call them before Start, which places the coin and launches Fly. Fly waits,
 * shows the image, spreads the coin with SmoothDamp, then carries it to the target with Lerp. It
 * reports the end of both phases to the shared burst object and finally calls Stop.
 */
#include "presentation/QoroCoinFlyAnimObj.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "presentation/QoroBhvCoinsFlyAnimCtrl.h"

using namespace platform;

namespace {

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Critically damped approach of `target`, without a speed limit; never overshoots.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x). With smoothTime 1, dt 0.1 and a target 10 away at rest, omega is 2, x
    // is 0.2, decay is about 0.819 and the first step covers about 0.17.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive product means the step went past the target, so it is pinned there and the
    // velocity drops to zero.
    if (Dot(target - current, output - target) > 0) {
        output = target;
        velocity = dt > 0 ? (output - target) * (1 / dt) : Vector3{};
    }
    return output;
}

}  // namespace

QoroCoinFlyAnimObj::QoroCoinFlyAnimObj(GameObject* obj, QoroBhvCoinsFlyAnimCtrl* animCtrl)
    : _animCtrl(animCtrl), _obj(obj) {
    _rect = dynamic_cast<RectTransform*>(obj->transform());
    _coinImage = obj->GetComponent<Image>();
    obj->SetActive(true);
    if (_coinImage) _coinImage->set_enabled(false);
}

QoroCoinFlyAnimObj& QoroCoinFlyAnimObj::SetExpansion(int mode, float num1, float num2, float duration) {
    _expansionDuration = duration;
    if (mode == static_cast<int>(QoroCoinsFlyExpansionMode::EXPLOSION)) {
        Vector2 p = Random::insideUnitCircle() * num1;
        _expansionTarPos = {p.x, p.y, 0};
    } else {
        // Centred on the start: a num1 of 200 gives an x between -100 and 100.
        _expansionTarPos = {(Random::value() - 0.5f) * num1, num2, 0};
    }
    return *this;
}

QoroCoinFlyAnimObj& QoroCoinFlyAnimObj::SetTarget(float animSpeed, float maxDuration) {
    _animSpeed = animSpeed;
    _maxTargetDuration = maxDuration;
    return *this;
}

void QoroCoinFlyAnimObj::Start(std::shared_ptr<QoroCoinFlyOnceAnim> onceAnim, int delay) {
    _onceAnim = std::move(onceAnim);
    if (Transform* t = _obj ? _obj->transform() : nullptr) {
        t->set_localPosition(_onceAnim->StartPos);
        t->set_localScale(_onceAnim->StartScale);
    }
    _animRunning = true;
    _animCtrl->StartCoroutine(Fly(delay));
}

void QoroCoinFlyAnimObj::Stop() {
    // A suspended Fly is not cancelled here; unless the controller stops it, it shows the coin
    // again once its delay is over.
    _animRunning = false;
    if (_coinImage) _coinImage->set_enabled(false);
}

Routine QoroCoinFlyAnimObj::Fly(int delay) {
    if (delay > 0) co_await WaitForSeconds{delay / 1000.0f};
    if (!_obj) co_return;  // the coin was destroyed by someone else
    Transform* t = _obj->transform();
    if (_coinImage) _coinImage->set_enabled(true);

    Vector3 offset, velocity;
    for (float time = 0; time < _expansionDuration;) {
        float dt = Time::deltaTime();
        time += dt;
        Vector3 next = SmoothDamp(offset, _expansionTarPos, velocity, _expansionDuration, dt);
        // Only the change since the last frame is added, which keeps the spread relative to
        // wherever the coin started.
        t->set_localPosition(t->localPosition() + (next - offset));
        offset = next;
        co_await NextFrame{};
        // The coin can be destroyed during any wait, which would leave `t` dangling, so this is
        // checked after each one.
        if (!_obj) co_return;
    }
    _onceAnim->OnAnimObjFinishExpansion();

    // Read from the coin, not computed from the spread: after one smooth time roughly 40% of the
    // damped distance is still left.
    Vector3 from = t->localPosition(), fromScale = t->localScale();
    Vector3 to = _onceAnim->TargetPos, toScale = _onceAnim->TargetScale;
    // A distance of 600 at speed 300 takes 2 seconds; with a maximum of 1.5 the coin flies faster
    // instead.
    float duration = std::min(_maxTargetDuration, (to - from).magnitude() / _animSpeed);
    for (float time = 0; time < duration;) {
        time += Time::deltaTime();
        // The last frame usually has time beyond duration; Lerp clamps the ratio to 1, so the coin
        // ends exactly on the target.
        t->set_localPosition(Lerp(from, to, time / duration));
        t->set_localScale(Lerp(fromScale, toScale, time / duration));
        co_await NextFrame{};
        if (!_obj) co_return;
    }
    _onceAnim->OnAnimObjFinishAnim();
    Stop();
}
