/*
 * Turn sets one list to the given state and the other to its opposite, activating scene objects
 * and enabling behaviours.
 */
#include "ui/SingleToggle.h"

#include "platform/engine/GameObject.h"
#include "ui/RemapRef.h"

using namespace platform;

namespace {
void Switch(const std::vector<Ref<Object>>& list, bool on) {
    for (const Ref<Object>& r : list) {
        if (auto* go = dynamic_cast<GameObject*>(r.get()))
            go->SetActive(on);
        else if (auto* b = dynamic_cast<Behaviour*>(r.get()))
            b->set_enabled(on);
    }
}
}  // namespace

void SingleToggle::Turn(bool on) {
    Switch(active, on);
    // Runs second, so an object in both lists ends up in the state opposite to `on`.
    Switch(inactive, !on);
}

std::unique_ptr<Component> SingleToggle::Clone() const {
    auto c = std::make_unique<SingleToggle>();
    c->active = active;
    c->inactive = inactive;
    return c;
}

void SingleToggle::RemapReferences(const ReferenceMap& map) {
    for (auto& r : active) RemapRef(r, map);
    for (auto& r : inactive) RemapRef(r, map);
}
