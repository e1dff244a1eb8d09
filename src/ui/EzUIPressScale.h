/*
 * Declares a behaviour that answers pointer down and up by scaling its transform, with the resting
 * and pressed scales worked out once at start.
 */
#pragma once
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventHandlers.h"

// Press feedback: the object shrinks by Scale while pressed.
class EzUIPressScale : public platform::Behaviour,
                       public platform::IPointerDownHandler,
                       public platform::IPointerUpHandler {
public:
    // A factor per axis on the resting scale, read once in Start: a rest of 2 with 0.8 gives 1.6,
    // and later changes have no effect.
    platform::Vector3 Scale{0.8f, 0.8f, 0.8f};

    platform::Vector3 initScale() const { return _initScale; }
    platform::Vector3 desScale() const { return _desScale; }

    void Start() override;
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;
    std::unique_ptr<platform::Component> Clone() const override;

private:
    platform::Ref<platform::Transform> _trans;
    platform::Vector3 _initScale, _desScale;
};
