#pragma once
#include "platform/engine/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

// Base of the controls a pointer works: an interactable switch, honoured
// together with the canvas groups above, and the pointer's state over it.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    // The graphic that shows the control's state.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void set_targetGraphic(Graphic* g) { targetGraphic_ = g; }

    // Interactable, and no canvas group above it says otherwise.
    bool IsInteractable() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return selected_; }

    // Makes it the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(PointerEventData& data) override;
    void OnDeselect(PointerEventData& data) override;
    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    bool IsActive() const { return isActiveAndEnabled(); }
    void CopySelectable(const Selectable& o);

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
};

}  // namespace platform
