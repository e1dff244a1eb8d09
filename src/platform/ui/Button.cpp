/*
 * Runs the click listeners for a left-button pointer click or a direct call, both going through
 * the same check that the button is active and interactable.
 */
#include "platform/ui/Button.h"

#include "platform/ui/PointerEventData.h"

namespace platform {

bool Button::Click() {
    if (!IsActive() || !IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button == InputButton::Left) Click();
}

std::unique_ptr<Component> Button::Clone() const {
    auto b = std::make_unique<Button>();
    b->CopySelectable(*this);
    b->onClick_ = onClick_.PersistentCopy();
    return b;
}

}  // namespace platform
