/*
 * Lets pointer hits through only inside the rectangle less its padding, comparing in local space.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

Rect RectMask2D::canvasRect() const {
    auto* rt = dynamic_cast<const RectTransform*>(transform());
    if (!rt) return {};
    Rect r = rt->rect();
    // With width 100, left padding 10 and right 20, the result starts 10 further in and is 70
    // wide.
    return {r.x + padding_.x, r.y + padding_.y, r.width - padding_.x - padding_.z, r.height - padding_.y - padding_.w};
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(transform(), screenPoint, eventCamera, local))
        return false;
    Rect r = canvasRect();
    // The right and top edges are outside, so two masks that share an edge do not both accept a
    // point on it.
    return local.x >= r.xMin() && local.x < r.xMax() && local.y >= r.yMin() && local.y < r.yMax();
}

std::unique_ptr<Component> RectMask2D::Clone() const {
    auto m = std::make_unique<RectMask2D>();
    m->padding_ = padding_;
    m->softness_ = softness_;
    return m;
}

}  // namespace platform
