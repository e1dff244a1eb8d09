/*
 * Moves the slider towards a target over successive updates. SetValue records the target and
 * switches the glide on, and Update steps the value until it is within kClose of the target and
 * switches it off.
 */
#include "ui/EzUIAnimSlider.h"

#include <cmath>

#include "platform/engine/Time.h"

using namespace platform;

namespace {
constexpr float kClose = 0.001f;
}

void EzUIAnimSlider::SetValue(float amount, bool anim) {
    _anim = anim;
    if (!anim) {
        set_value(amount);
        return;
    }
    _fillMount = amount;
    // A target that is practically reached is set at once, without a glide.
    if (std::fabs(value() - amount) < kClose) {
        _anim = false;
        set_value(amount);
    }
}

void EzUIAnimSlider::Update() {
    if (!_anim) return;
    float v = value();
    float step = Time::deltaTime() * Speed;
    float d = _fillMount - v;
    // The last step lands on the target instead of passing it: with steps of 0.025, going from 0.5
    // to 0.54 gives 0.525, then 0.54.
    set_value(std::fabs(d) <= step ? _fillMount : v + std::copysign(step, d));
    if (std::fabs(value() - _fillMount) < kClose) _anim = false;
}

std::unique_ptr<Component> EzUIAnimSlider::Clone() const {
    auto c = std::make_unique<EzUIAnimSlider>();
    // The slider's own settings, through its public face.
    c->CopySelectable(*this);
    c->SetRange(minValue(), maxValue());
    c->set_wholeNumbers(wholeNumbers());
    c->set_direction(direction());
    c->set_fillRect(fillRect());
    c->set_handleRect(handleRect());
    // Set after the range that limits it, and without notifying, so copying does not look like a
    // value change.
    c->SetValueWithoutNotify(value());
    c->onValueChanged() = const_cast<EzUIAnimSlider*>(this)->onValueChanged().PersistentCopy();
    c->Speed = Speed;
    c->_anim = _anim;
    c->_fillMount = _fillMount;
    return c;
}
