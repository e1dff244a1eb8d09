/*
 * Takes the first child of the canvas above as the root and gives this element the root's offsets
 * negated; without a canvas or rect transforms it changes nothing.
 */
#include "ui/StretchAdapter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

void StretchAdapter::Start() {
    Transform* parent = transform()->parent();
    Canvas* canvas = parent ? parent->gameObject()->GetComponentInParent<Canvas>() : nullptr;
    if (!canvas) return;
    auto* root = dynamic_cast<RectTransform*>(canvas->transform()->GetChild(0));
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!root || !self) return;
    // A root inset by 40 on the left has offsetMin.x 40, so this element gets -40.
    self->set_offsetMin(root->offsetMin() * -1);
    self->set_offsetMax(root->offsetMax() * -1);
}
