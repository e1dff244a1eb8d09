/*
 * Carries a drag by instantiating the source, parenting the copy to this layer and keeping it at
 * the pointer until the drag stops. StartDrag records the source in DragOriginal, which drag
 * sources and drop targets read to recognise the running drag. OnInit has to find the layer's
 * rectangle first, or StartDrag refuses.
 */
#include "ui/DragIn.h"

#include "framework/EzDebug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"

using namespace platform;

void DragIn::OnInit() {
    rTrans = dynamic_cast<RectTransform*>(transform());
    auto* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    // Drop targets below the dragged copy must still be hit.
    group->set_blocksRaycasts(false);
}

bool DragIn::StartDrag(GameObject* source, PointerEventData& data) {
    if (isDragging || !source || !rTrans) return false;
    auto* sourceRect = dynamic_cast<RectTransform*>(source->transform());
    if (!sourceRect) {
        EzDebug::LogError("DragIn: the drag source is not a UI element");
        return false;
    }
    DragOriginal = source;
    isDragging = true;
    // Reset here because StopDrag leaves it alone; a drop target sets it and the drag source reads
    // it when the drag ends.
    droped = false;
    GameObject* copy = Instantiate(source, nullptr);
    dragTrans = dynamic_cast<RectTransform*>(copy->transform());
    Rect r = sourceRect->rect();
    dragTrans->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.width);
    dragTrans->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.height);
    // Passing false keeps the copy's local values instead of its world placement; MoveTo then
    // gives it its position.
    dragTrans->SetParent(rTrans.get(), false);
    dragTrans->SetAsLastSibling();
    MoveTo(data);
    return true;
}

void DragIn::MoveTo(PointerEventData& data) {
    if (!dragTrans || !rTrans) return;
    Vector2 local;
    // The pointer goes from screen to layer-local to world coordinates. If it cannot be mapped,
    // the copy stays where it was.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rTrans.get(), data.position,
                                                                   data.pressEventCamera(), local))
        return;
    dragTrans->set_position(rTrans->TransformPoint(Vector3{local.x, local.y, 0}));
}

void DragIn::StopDrag() {
    EzDebug::Log("stopDrag");
    DragOriginal = nullptr;
    // Only the copy is destroyed, not the source. Without a running drag this is skipped and the
    // rest is a plain reset.
    if (dragTrans) Engine::Current()->Destroy(dragTrans->gameObject());
    dragTrans = nullptr;
    isDragging = false;
}
