#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"

// Widens a 3D camera's field of view on screens narrower than the design
// aspect and narrows it on wider ones.
class CameraAdapter : public platform::Behaviour {
public:
    float _standardScale = 1.777f;  // the design aspect ratio, width / height
    platform::Ref<platform::Camera> targetCamera;

    void Resize();

    void Start() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    float _fov = 0;
    float _screenScale = 0;
};
