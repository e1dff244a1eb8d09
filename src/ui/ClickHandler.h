/*
 * Forwards a pointer click to `onClick` when one is set; a clone starts with no callback and must
 * be given its own.
 */
#pragma once
#include <functional>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/ui/EventHandlers.h"

// A bare click callback for code.
class ClickHandler : public platform::Behaviour, public platform::IPointerClickHandler {
public:
    std::function<void()> onClick;

    void OnPointerClick(platform::PointerEventData&) override {
        if (onClick) onClick();
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ClickHandler>(); }
};
