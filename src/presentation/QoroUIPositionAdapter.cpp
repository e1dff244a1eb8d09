/*
 * Scales the design position by the width of the view layers, on waking and whenever its own
 * dimensions change.
 */
#include "presentation/QoroUIPositionAdapter.h"

#include "ui/ViewLocator.h"

using namespace platform;

void QoroUIPositionAdapter::Awake() {
    _rectTran = dynamic_cast<RectTransform*>(transform());
    Adapt();
}

void QoroUIPositionAdapter::Adapt() {
    ViewLocator* views = ViewLocator::Instance();
    auto* root = views ? dynamic_cast<RectTransform*>(views->transform()) : nullptr;
    if (!_rectTran || !root) return;
    float w = root->rect().width;
    // The height comes from the width: at width 2560 and ScaleToWidth 0.5625 both factors are 2,
    // so (100, 50) lands at (200, 100).
    _rectTran->set_anchoredPosition({AnchorPos.x * (w / 1280), AnchorPos.y * (w * ScaleToWidth / 720)});
}

std::unique_ptr<Component> QoroUIPositionAdapter::Clone() const {
    auto c = std::make_unique<QoroUIPositionAdapter>();
    c->AnchorPos = AnchorPos;
    c->ScaleToWidth = ScaleToWidth;
    return c;
}
