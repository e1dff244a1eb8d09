/*
 * Fits the object to its parent by setting its local scale from the parent's rectangle, repeated
 * over a fixed number of late updates. OnEnable restarts the count, so disabling and enabling fits
 * it again.
 */
#include "ui/IconAdapter.h"

#include "ui/RemapRef.h"

using namespace platform;

void IconAdapter::Reset() {
    _parentRect = dynamic_cast<RectTransform*>(transform()->parent());
    Vector3 s = transform()->localScale();
    _scale = {s.x, s.y};
    _selfTran = transform();
}

void IconAdapter::OnEnable() {
    if (!_parentRect) _parentRect = dynamic_cast<RectTransform*>(transform()->parent());
    if (!_selfTran) _selfTran = transform();
    _refreshTimes = 10;
}

void IconAdapter::LateUpdate() {
    if (_refreshTimes < 0) return;  // settled; the count stays put
    // The count goes from 10 to 9 and on down to 0, which makes ten resizes; at -1 it stops.
    if (--_refreshTimes >= 0) ResetSize();
}

void IconAdapter::ResetSize() {
    if (!_parentRect || !_selfTran) return;
    Rect r = _parentRect->rect();
    // A 304 x 76 parent gives (2, 0.5).
    _scale = {r.width / _standarSize.x, r.height / _standarSize.y};
    _selfTran->set_localScale({_scale.x, _scale.y, 0});
}

std::unique_ptr<Component> IconAdapter::Clone() const {
    auto c = std::make_unique<IconAdapter>();
    c->_parentRect = _parentRect;
    c->_scale = _scale;
    c->_selfTran = _selfTran;
    return c;
}

void IconAdapter::RemapReferences(const ReferenceMap& map) {
    RemapRef(_parentRect, map);
    RemapRef(_selfTran, map);
}
