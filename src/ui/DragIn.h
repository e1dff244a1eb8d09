#pragma once
#include "framework/SingleBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class PointerEventData;
}

// The full-screen layer above the UI that carries the copy of the object
// being dragged. One drag at a time.
class DragIn : public SingleBehavior<DragIn> {
public:
    platform::Ref<platform::RectTransform> rTrans;
    platform::Ref<platform::GameObject> DragOriginal;
    platform::Ref<platform::RectTransform> dragTrans;
    bool isDragging = false;
    bool droped = false;

    // Copies the source onto the layer at the pointer. False when the source
    // has no rectangle or a drag is already running.
    bool StartDrag(platform::GameObject* source, platform::PointerEventData& data);
    // Moves the copy to the pointer.
    void MoveTo(platform::PointerEventData& data);
    void StopDrag();

    void OnInit() override;
    // A copy is a layer of its own, with no drag running; while the first
    // layer lives it stays unregistered.
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<DragIn>(); }
};
