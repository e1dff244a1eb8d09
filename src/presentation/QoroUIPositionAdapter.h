#pragma once
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

// Places its rectangle where a position designed for a 1280 x 720 layout
// falls on the actual width of the view layers.
class QoroUIPositionAdapter : public platform::UIBehaviour {
public:
    platform::Vector2 AnchorPos;
    // The design height as a multiple of the width.
    float ScaleToWidth = 0;

    void Awake() override;
    void OnRectTransformDimensionsChange() override { Adapt(); }
    std::unique_ptr<platform::Component> Clone() const override;

private:
    void Adapt();
    platform::Ref<platform::RectTransform> _rectTran;
};
