#pragma once
#include <memory>

#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// A clickable control: editor and run-time click listeners and an interactable switch.
class Button : public Selectable, public IPointerClickHandler {
public:
    using ClickEvent = UiEvent<>;

    ClickEvent& onClick() { return onClick_; }

    // A click on the button: the listeners run when it is active, enabled and
    // interactable. Answers whether they ran.
    bool Click();

    // A left-button click of the pointer.
    void OnPointerClick(PointerEventData& data) override;

    // The settings and editor listeners are copied; run-time listeners stay with the original.
    std::unique_ptr<Component> Clone() const override;

private:
    ClickEvent onClick_;
};

}  // namespace platform
