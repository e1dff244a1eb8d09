#pragma once
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

// A canvas scaler that fits the reference resolution inside the screen: the
// smaller of the two axis scales (the larger when shrinking), whatever the
// match value.
class CustomCanvasScaler : public platform::CanvasScaler {
public:
    void OnEnable() override;
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void HandleScaleWithScreenSize() override;

private:
    platform::Ref<platform::Canvas> _canvas;
};
