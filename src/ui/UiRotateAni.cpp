/*
 * Spins its object by adding a small turn about the z axis to the local rotation in each Update.
 */
#include "ui/UiRotateAni.h"

#include "platform/engine/Time.h"

using namespace platform;

namespace {
// Hamilton product: b turns first, then a, so the step Update passes as b is about the object's
// own axis, not its parent's.
Quaternion Multiply(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
}  // namespace

void UiRotateAni::Update() {
    if (!trans) trans = transform();
    // At the default speed of 5, a frame of 0.02 s turns it 9 degrees.
    float degrees = speed * 90 * Time::deltaTime();
    trans->set_localRotation(Multiply(trans->localRotation(), Quaternion::Euler(0, 0, degrees)));
}

void UiRotateAni::Reset() { transform()->set_localRotation({}); }

std::unique_ptr<Component> UiRotateAni::Clone() const {
    auto c = std::make_unique<UiRotateAni>();
    c->speed = speed;
    return c;
}
