#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace platform {

class RenderTexture;

// A camera record: what it would render, for the parts that read or set it.
class Camera : public Behaviour {
public:
    float depth = 0;
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    Rect rect{0, 0, 1, 1};
    Color backgroundColor{0, 0, 0, 1};
    RenderTexture* targetTexture = nullptr;
    int cullingMask = -1;
    bool usePhysicalProperties = false;

    // Renders one frame now; headless this only counts, for whoever checks.
    void Render() { ++renderCount_; }
    int renderCount() const { return renderCount_; }

    std::unique_ptr<Component> Clone() const override {
        auto c = std::make_unique<Camera>();
        c->depth = depth;
        c->orthographic = orthographic;
        c->orthographicSize = orthographicSize;
        c->fieldOfView = fieldOfView;
        c->rect = rect;
        c->backgroundColor = backgroundColor;
        c->targetTexture = targetTexture;
        c->cullingMask = cullingMask;
        c->usePhysicalProperties = usePhysicalProperties;
        return c;
    }

private:
    int renderCount_ = 0;
};

}  // namespace platform
