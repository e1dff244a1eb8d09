#pragma once
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

// Told which object was dropped on it.
using DropOn = platform::UiEvent<platform::GameObject*>;

// A drop target for the drag layer's drags.
class DropSupport : public platform::Behaviour, public platform::IDropHandler {
public:
    DropOn dropOn;

    void OnDrop(platform::PointerEventData& data) override;
    std::unique_ptr<platform::Component> Clone() const override;
};
