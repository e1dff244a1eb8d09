/*
 * Feeds a circle's centre and radius to the image's material and moves the radius towards Range
 * frame by frame. Awake finds the material and rectangle, OnEnable measures the rectangle and
 * starts the reveal, and LateUpdate advances it until the radius equals Range. Moving the centre
 * restarts the reveal.
 */
#include "presentation/QoroUICircularMask.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

using namespace platform;

void QoroUICircularMask::Awake() {
    Image* image = GetComponent<Image>();
    _material = image ? image->material() : nullptr;
    _range = Range;
    _rect = dynamic_cast<RectTransform*>(transform());
}

void QoroUICircularMask::OnEnable() {
    // Measured only here, and before SetCenter needs it; a later resize counts from the next
    // enable.
    if (_rect) _screenSize = _rect->rect().size();
    SetCenter();
    Show();
}

void QoroUICircularMask::SetCenter() {
    // The result is relative to the rectangle's middle. For a size of 1000 by 600, Anchor {0, 0}
    // and AnchorPos {100, 50} it is {-400, -250}.
    Vector2 c = AnchorPos - (_screenSize * 0.5f - Vector2{_screenSize.x * Anchor.x, _screenSize.y * Anchor.y});
    if (_material) _material->SetVector("_Center", {c.x, c.y, 0, 0});
}

void QoroUICircularMask::Show() {
    if (!_material) return;
    _range = Range + RangeOffset;
    _floatRange = static_cast<float>(_range);
    _material->SetInt("_Silder", _range);
}

void QoroUICircularMask::SetMaskAnchorPos(float x, float y) {
    AnchorPos = {x, y};
    SetCenter();
    Show();
}

void QoroUICircularMask::SetMaskAnchorPosX(float x) { SetMaskAnchorPos(x, AnchorPos.y); }

void QoroUICircularMask::SetMaskAnchorPosY(float y) { SetMaskAnchorPos(AnchorPos.x, y); }

void QoroUICircularMask::LateUpdate() {
    if (_range == Range || !_material) return;
    // The float keeps fractions that the integer radius would lose, such as half a unit per frame.
    _floatRange += Time::deltaTime() * static_cast<float>(Speed);
    int r = static_cast<int>(std::ceil(_floatRange));
    // Speed must oppose RangeOffset's sign, or Range is not reached. From 150 towards 100 at Speed
    // -100, a 0.1 second frame gives 140, and max stops it at 100.
    _range = RangeOffset >= 1 ? std::max(r, Range) : std::min(r, Range);
    _material->SetInt("_Silder", _range);
}

std::unique_ptr<Component> QoroUICircularMask::Clone() const {
    auto c = std::make_unique<QoroUICircularMask>();
    c->Anchor = Anchor;
    c->AnchorPos = AnchorPos;
    c->Range = Range;
    c->Speed = Speed;
    c->RangeOffset = RangeOffset;
    return c;
}
