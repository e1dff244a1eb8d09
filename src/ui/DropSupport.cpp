/*
 * Hands the source of the layer's running drag to the dropOn listeners, then marks the drag as
 * dropped so that its source does not report a drop-off.
 */
#include "ui/DropSupport.h"

#include "platform/ui/PointerEventData.h"
#include "ui/DragIn.h"

using namespace platform;

void DropSupport::OnDrop(PointerEventData& data) {
    DragIn* layer = DragIn::Instance();
    if (!data.pointerDrag || !layer || !layer->DragOriginal) return;
    dropOn.Invoke(layer->DragOriginal.get());
    // The listener may have ended the drag.
    if ((layer = DragIn::Instance())) layer->droped = true;
}

std::unique_ptr<Component> DropSupport::Clone() const {
    auto c = std::make_unique<DropSupport>();
    c->dropOn = dropOn.PersistentCopy();
    return c;
}
