#include "platform/ui/Button.h"

#include <algorithm>

namespace platform {

int Button::ClickEvent::AddListener(std::function<void()> listener) {
    if (!listener) return 0;
    listeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void Button::ClickEvent::RemoveListener(int token) {
    std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
}

void Button::ClickEvent::Invoke() const {
    auto copy = listeners_;  // a listener may change the list, or destroy the button
    for (const auto& l : copy) l.second();
}

bool Button::Click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    onClick_.Invoke();
    return true;
}

std::unique_ptr<Component> Button::Clone() const {
    auto b = std::make_unique<Button>();
    b->interactable_ = interactable_;
    return b;
}

}  // namespace platform
