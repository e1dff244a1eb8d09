/*
 * Turns pointer drag events into calls on the shared DragIn layer: the first starts a copy, later
 * ones move it, and the last decides on a drop-off report before stopping the drag. The layer's
 * DragOriginal is the link between these events, so move and end events are ignored unless this
 * object is the recorded source.
 */
#include "ui/DragSupport.h"

#include <algorithm>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "ui/DragIn.h"
#include "ui/RemapRef.h"

using namespace platform;

// Template references are made when the object wakes.

bool DragSupport::IsDragOriginal() const {
    DragIn* layer = DragIn::Instance();
    return layer && layer->DragOriginal.get() == gameObject();
}

void DragSupport::OnBeginDrag(PointerEventData& data) {
    DragIn* layer = DragIn::Instance();
    if (!layer || layer->isDragging || !canDrag_) return;
    layer->StartDrag(gameObject(), data);
}

void DragSupport::OnDrag(PointerEventData& data) {
    if (IsDragOriginal()) DragIn::Instance()->MoveTo(data);
}

void DragSupport::OnEndDrag(PointerEventData& data) {
    if (!IsDragOriginal()) return;
    DragIn* layer = DragIn::Instance();
    // Relies on the drop event coming before the end of the drag, since the drop target sets this
    // flag.
    if (!layer->droped) {
        GameObject* check = dragIgnore ? dragIgnore.get() : gameObject();
        std::vector<RaycastResult> hits;
        if (EventSystem* events = EventSystem::current()) events->RaycastAll(data, hits);
        // Only a hit on exactly this object counts, not one on its child. Without an event system
        // the list stays empty and the drop-off is reported.
        bool over = std::any_of(hits.begin(), hits.end(),
                                [check](const RaycastResult& h) { return h.gameObject.get() == check; });
        if (!over) onDropOff.Invoke();
    }
    // The drop-off listener may have torn the layer down.
    if (DragIn* still = DragIn::Instance()) still->StopDrag();
}

std::unique_ptr<Component> DragSupport::Clone() const {
    auto c = std::make_unique<DragSupport>();
    // The drag permission is not copied, so a copy cannot be dragged until set_CanDrag(true).
    c->onDropOff = onDropOff.PersistentCopy();
    c->dragIgnore = dragIgnore;
    return c;
}

void DragSupport::RemapReferences(const ReferenceMap& map) { RemapRef(dragIgnore, map); }
