/*
 * Lets pointer hits through only inside the mask's rectangle, and has the graphic refresh its
 * material when its visibility setting changes.
 */
#include "platform/ui/Mask.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

void Mask::set_showMaskGraphic(bool on) {
    if (on == showMaskGraphic_) return;
    showMaskGraphic_ = on;
    if (Graphic* g = graphic()) g->SetMaterialDirty();
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    // A disabled mask clips nothing, so every point passes.
    if (!isActiveAndEnabled()) return true;
    // The test uses the rectangle alone, not the graphic's shape.
    return RectTransformUtility::RectangleContainsScreenPoint(dynamic_cast<const RectTransform*>(transform()),
                                                              screenPoint, eventCamera);
}

std::unique_ptr<Component> Mask::Clone() const {
    auto m = std::make_unique<Mask>();
    m->showMaskGraphic_ = showMaskGraphic_;
    return m;
}

}  // namespace platform
