/*
 * Tracks pointer and selection state from event callbacks and decides whether a control may react.
 * A left press also asks the current event system to select this object, while the selected flag
 * itself changes only in OnSelect, OnDeselect and OnDisable.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace platform {

namespace {

template <class T>
void Remap(Ref<T>& ref, const ReferenceMap& map) {
    if (!ref) return;
    if (auto it = map.find(ref.get()); it != map.end()) ref = dynamic_cast<T*>(it->second);
}

}  // namespace

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (GameObject* g = gameObject(); g; g = g->parent())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            // The nearest object's groups are asked first. A group that is off blocks even if it
            // ignores its parents; one that is on and ignores them ends the walk, so groups
            // further up have no say.
            if (!group->interactable()) return false;
            if (group->ignoreParentGroups()) return true;
        }
    return true;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    if (IsInteractable())
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), &data);
    // Set even when the control is not interactable: the flag records the press, not its effect.
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button == InputButton::Left) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnSelect(PointerEventData&) { selected_ = true; }
void Selectable::OnDeselect(PointerEventData&) { selected_ = false; }

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = selected_ = false;
}

void Selectable::RemapReferences(const ReferenceMap& map) { Remap(targetGraphic_, map); }

void Selectable::CopySelectable(const Selectable& o) {
    // Pointer and selection flags are left out, as they belong to the individual control.
    interactable_ = o.interactable_;
    targetGraphic_ = o.targetGraphic_;
}

}  // namespace platform
