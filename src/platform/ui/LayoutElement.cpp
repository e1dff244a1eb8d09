/*
 * Holds the sizes an object asks for and marks the surrounding layout for rebuild when one
 * changes. The setters compare first, so writing the same value again costs no rebuild.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void LayoutElement::set_ignoreLayout(bool on) {
    if (on == ignoreLayout_) return;
    ignoreLayout_ = on;
    SetDirty();
}

void LayoutElement::set_layoutPriority(int p) {
    if (p == layoutPriority_) return;
    layoutPriority_ = p;
    SetDirty();
}

void LayoutElement::Set(float& field, float v) {
    if (field == v) return;
    field = v;
    SetDirty();
}

void LayoutElement::SetDirty() {
    // A transform that is not a RectTransform casts to null, which MarkLayoutForRebuild ignores.
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

std::unique_ptr<Component> LayoutElement::Clone() const {
    auto e = std::make_unique<LayoutElement>();
    // Fields are written directly, not through the setters, so copying marks no layout.
    e->ignoreLayout_ = ignoreLayout_;
    e->minWidth_ = minWidth_;
    e->minHeight_ = minHeight_;
    e->preferredWidth_ = preferredWidth_;
    e->preferredHeight_ = preferredHeight_;
    e->flexibleWidth_ = flexibleWidth_;
    e->flexibleHeight_ = flexibleHeight_;
    e->layoutPriority_ = layoutPriority_;
    return e;
}

}  // namespace platform
