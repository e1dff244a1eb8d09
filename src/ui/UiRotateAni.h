#pragma once
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

// A spinner: turns about its own forward axis, speed × 90 degrees a second.
class UiRotateAni : public platform::Behaviour {
public:
    float speed = 5;

    void Update() override;
    // The editor's reset: back to no rotation.
    void Reset();
    std::unique_ptr<platform::Component> Clone() const override;

private:
    platform::Ref<platform::Transform> trans;
};
