#pragma once
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

// A drag source: while dragging is allowed, a drag carries a copy of this
// object on the drag layer; let go where no target takes it, it reports a
// drop-off.
class DragSupport : public platform::Behaviour,
                    public platform::IBeginDragHandler,
                    public platform::IDragHandler,
                    public platform::IEndDragHandler {
public:
    platform::UiEvent<> onDropOff;
    // Counts as "dropped back" instead of the source itself when set.
    platform::Ref<platform::GameObject> dragIgnore;

    bool CanDrag() const { return canDrag_; }
    void set_CanDrag(bool on) { canDrag_ = on; }

    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    bool IsDragOriginal() const;
    bool canDrag_ = false;
};
