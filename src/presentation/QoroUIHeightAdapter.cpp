/*
 * Adapt runs from Awake and again on each change of dimensions.
 */
#include "presentation/QoroUIHeightAdapter.h"

using namespace platform;

void QoroUIHeightAdapter::Awake() {
    _rectTran = dynamic_cast<RectTransform*>(transform());
    Adapt();
}

void QoroUIHeightAdapter::Adapt() {
    if (!_rectTran) return;
    Rect r = _rectTran->rect();
    float height = r.width * ScaleToWidth;
    // Setting the size can lead back here through OnRectTransformDimensionsChange; the comparison
    // ends that loop. With ScaleToWidth 0.5 a width of 200 gives height 100.
    if (height != r.height) _rectTran->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

std::unique_ptr<Component> QoroUIHeightAdapter::Clone() const {
    auto c = std::make_unique<QoroUIHeightAdapter>();
    c->ScaleToWidth = ScaleToWidth;
    return c;
}
