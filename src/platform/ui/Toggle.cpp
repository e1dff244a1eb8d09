/*
 * Flips a switch and keeps it in step with its group. The group calls back into Set on the other
 * toggles, so Set stores the new state before it asks the group anything.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/PointerEventData.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ToggleGroup* g = group_.get();
    // A toggle told to go off finds the newly chosen one already on and stays off. The last one
    // on, when the group forbids all off, finds none and turns itself back on.
    if (g && g->isActiveAndEnabled() && IsActive() && (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff()))) {
        isOn_ = true;
        g->NotifyToggleOn(this, notify);
    }
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::SetToggleGroup(ToggleGroup* g, bool setMember) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    // Enabling and disabling leave the reference alone, so a disabled toggle rejoins its group
    // later.
    if (setMember) group_ = g;
    if (g && IsActive()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::OnEnable() { SetToggleGroup(group_.get(), false); }

void Toggle::OnDisable() {
    Selectable::OnDisable();
    SetToggleGroup(nullptr, false);
}

std::unique_ptr<Component> Toggle::Clone() const {
    auto t = std::make_unique<Toggle>();
    t->CopySelectable(*this);
    t->isOn_ = isOn_;
    t->group_ = group_;
    t->onValueChanged_ = onValueChanged_.PersistentCopy();
    return t;
}

void Toggle::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    if (group_)
        if (auto it = map.find(group_.get()); it != map.end()) group_ = dynamic_cast<ToggleGroup*>(it->second);
}

}  // namespace platform
