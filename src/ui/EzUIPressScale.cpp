/*
 * Tweens the object between its resting scale and a pressed scale; Start must run first, since it
 * takes both scales, and presses before it do nothing because _trans is still null.
 */
#include "ui/EzUIPressScale.h"

#include "platform/tween/Tweens.h"

using namespace platform;

namespace {
constexpr float kPressSeconds = 0.1f;
}

void EzUIPressScale::Start() {
    _trans = transform();
    Vector3 s = _trans->localScale();
    // A nearly collapsed object (one still popping in, say) would rest nearly invisible.
    _initScale = s.x < 0.1f || s.y < 0.1f ? Vector3{1, 1, 1} : s;
    _desScale = {_initScale.x * Scale.x, _initScale.y * Scale.y, _initScale.z * Scale.z};
}

void EzUIPressScale::OnPointerDown(PointerEventData&) {
    if (_trans) Tweens::Scale(_trans.get(), _desScale, kPressSeconds);
}

void EzUIPressScale::OnPointerUp(PointerEventData&) {
    if (_trans) Tweens::Scale(_trans.get(), _initScale, kPressSeconds);
}

// The clone gets just Scale; its own Start measures its own transform.
std::unique_ptr<Component> EzUIPressScale::Clone() const {
    auto c = std::make_unique<EzUIPressScale>();
    c->Scale = Scale;
    return c;
}
