/*
 * Pressing and releasing only switch the state; Update does the moving, reading the position
 * afresh through the pointer data kept from the press. Awake has to find a rect transform on both
 * the object and its parent, or Update does nothing.
 */
#include "presentation/QoroUIDrag.h"

#include "framework/Global.h"
#include "platform/ui/RectTransformUtility.h"

using namespace platform;

void QoroUIDrag::Awake() {
    _rect = dynamic_cast<RectTransform*>(transform());
    _parentRect = dynamic_cast<RectTransform*>(transform()->parent());
}

void QoroUIDrag::OnPointerDown(PointerEventData& data) {
    dragging = true;
    _events = EventSystem::current();
    _pointer = &data;
}

void QoroUIDrag::OnPointerUp(PointerEventData& /*data*/) {
    dragging = false;
    _events.reset();
    _pointer = nullptr;
}

void QoroUIDrag::Update() {
    if (!dragging || !_events || !_pointer || !_rect || !_parentRect) return;
    Camera* camera = Global::Instance() ? Global::Instance()->MainCamera() : nullptr;
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(_parentRect.get(), _pointer->position, camera, local);
    _rect->set_anchoredPosition(local);
}
