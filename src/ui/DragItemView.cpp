/*
 * On each update, maps the pointer into the local space of root and moves rectTransform there, as
 * long as the image is enabled.
 */
#include "ui/DragItemView.h"

#include "framework/Global.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/RemapRef.h"

void DragItemView::Update() {
    platform::Image* image = itemImage.get();
    platform::EventSystem* events = platform::EventSystem::current();
    if (!image || !image->enabled() || !events || !root) return;
    Global* global = Global::Instance();
    const platform::Camera* camera = global ? global->UiCamera.get() : nullptr;
    platform::Vector2 local;
    bool mapped = platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        root.get(), events->PointerPosition(), camera, local);
    // Holds a point in root's local space, despite its name, and is written even when the mapping
    // fails; only the move depends on mapped. The point matches an anchored position when
    // rectTransform is a child of root anchored at root's pivot.
    screenPos = local;
    if (mapped && rectTransform) rectTransform->set_anchoredPosition(local);
}

std::unique_ptr<platform::Component> DragItemView::Clone() const {
    auto c = std::make_unique<DragItemView>();
    c->root = root;
    c->rectTransform = rectTransform;
    c->itemImage = itemImage;
    c->screenPos = screenPos;
    return c;
}

void DragItemView::RemapReferences(const platform::ReferenceMap& map) {
    RemapRef(root, map);
    RemapRef(rectTransform, map);
    RemapRef(itemImage, map);
}
