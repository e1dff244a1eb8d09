/*
 * Moves the image's uv rectangle in LateUpdate by Speed times Direction times the unscaled frame
 * time; a Direction of 0 holds it still and a negative one reverses it.
 */
#include "ui/RawImageUVScroll.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

using namespace platform;

namespace {
// Keeps the offset within -1..1 so it never loses precision.
float Wrap(float v) {
    // A shift of 1 is one whole texture, so 1.25 becomes 0.25 and a repeating texture looks the
    // same.
    if (v > 1) v -= 1;
    if (v < -1) v += 1;
    return v;
}
}  // namespace

void RawImageUVScroll::Start() { _rawImage = GetComponent<RawImage>(); }

void RawImageUVScroll::LateUpdate() {
    if (!_rawImage) return;
    Rect uv = _rawImage->uvRect();
    float step = Time::unscaledDeltaTime() * Direction;
    uv.x = Wrap(uv.x + Speed.x * step);
    uv.y = Wrap(uv.y + Speed.y * step);
    _rawImage->set_uvRect(uv);
}

std::unique_ptr<Component> RawImageUVScroll::Clone() const {
    auto c = std::make_unique<RawImageUVScroll>();
    c->Speed = Speed;
    c->Direction = Direction;
    return c;
}
