/*
 * Keeps a list of registered toggles and turns the others off when one comes on. Toggles register
 * themselves while active, and "first" means first in registration order. Loops run over a copy of
 * the list, so listeners may register or unregister toggles meanwhile.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/Toggle.h"

namespace platform {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t) out.push_back(t.get());
    return out;
}

// The toggle must already be on: the others check AnyTogglesOn as they go off, and would turn back
// on if they found none.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    auto all = Toggles();
    if (!toggle || std::find(all.begin(), all.end(), toggle) == all.end())
        throw std::invalid_argument("toggle \"" + std::string(toggle ? toggle->name() : "null") +
                                    "\" is not in group \"" + name() + "\"");
    for (Toggle* t : all) {
        if (t == toggle) continue;
        if (notify)
            t->set_isOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    auto all = Toggles();
    if (toggle && std::find(all.begin(), all.end(), toggle) == all.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = allowSwitchOff_;
    // Without this, the last toggle to go off would switch itself back on in Toggle::Set.
    allowSwitchOff_ = true;
    for (Toggle* t : Toggles()) {
        if (notify)
            t->set_isOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = allow;
}

void ToggleGroup::EnsureValidState() {
    auto all = Toggles();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !all.empty()) {
        all.front()->set_isOn(true);
        // Covers the case where Toggle::Set did not call the group, as when the group is not
        // active.
        NotifyToggleOn(all.front());
    }
    auto on = ActiveToggles();
    // With a off and b and c on, b stays on and c goes off.
    if (on.size() > 1) NotifyToggleOn(GetFirstActiveToggle());
}

std::unique_ptr<Component> ToggleGroup::Clone() const {
    // The members are not copied; toggles join a group by registering when they are enabled.
    auto g = std::make_unique<ToggleGroup>();
    g->allowSwitchOff_ = allowSwitchOff_;
    return g;
}

}  // namespace platform
