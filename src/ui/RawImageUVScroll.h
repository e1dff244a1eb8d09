#pragma once
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/RawImage.h"

// Scrolls the texture of the raw image on its object, in unscaled time.
class RawImageUVScroll : public platform::Behaviour {
public:
    platform::Vector2 Speed;
    float Direction = 0;

    void Start() override;
    void LateUpdate() override;
    std::unique_ptr<platform::Component> Clone() const override;

private:
    platform::Ref<platform::RawImage> _rawImage;
};
