/*
 * Measures the layout on one axis at a time and resizes the rectangle to the result. Changes do
 * not resize at once: they mark the rectangle for a rebuild, pending rebuilds are run in
 * LateUpdate, and the sizing itself happens in Fit through the layout callbacks.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* ContentSizeFitter::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void ContentSizeFitter::SetFit(int axis, FitMode m) {
    if (fit_[axis] == m) return;
    fit_[axis] = m;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    // An unconstrained axis keeps whatever size it has, as does an object without a rect
    // transform.
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetDirty() {
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Marks directly, because SetDirty does nothing for a component that is no longer active and
// enabled.
void ContentSizeFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void ContentSizeFitter::LateUpdate() { LayoutRebuilder::RebuildPending(); }

std::unique_ptr<Component> ContentSizeFitter::Clone() const {
    auto f = std::make_unique<ContentSizeFitter>();
    f->fit_[0] = fit_[0];
    f->fit_[1] = fit_[1];
    return f;
}

}  // namespace platform
