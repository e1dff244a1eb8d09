#pragma once
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

// While pressed, its object's pivot follows the pointer across the parent.
class QoroUIDrag : public platform::Behaviour, public platform::IPointerDownHandler, public platform::IPointerUpHandler {
public:
    bool dragging = false;

    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;

    void Awake() override;
    void Update() override;
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<QoroUIDrag>(); }

private:
    platform::Ref<platform::RectTransform> _rect, _parentRect;
    // The pressing pointer, kept by the event system that reported it.
    platform::Ref<platform::EventSystem> _events;
    const platform::PointerEventData* _pointer = nullptr;
};
