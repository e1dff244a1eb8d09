/*
 * Maps screen points to a rectangle's local space and tests containment there, so the rectangle's
 * own transform is taken into account. The camera is ignored throughout.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/ui/RectTransform.h"

namespace platform {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* /*camera*/, Vector3 world) { return {world.x, world.y}; }

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const Transform* rect, Vector2 screenPoint,
                                                              const Camera* /*camera*/, Vector2& local) {
    // Cleared first, so a null rectangle leaves a default point behind.
    local = {};
    if (!rect) return false;
    Vector3 p = rect->InverseTransformPoint({screenPoint.x, screenPoint.y, rect->position().z});
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect->rect();
    // Lower edges count as inside and upper ones do not: -50..50 contains -50 but not 50.
    return local.x >= r.xMin() && local.x < r.xMax() && local.y >= r.yMin() && local.y < r.yMax();
}

}  // namespace platform
