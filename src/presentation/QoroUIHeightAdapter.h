#pragma once
#include <memory>

#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

// Keeps its rectangle's height a fixed multiple of its width.
class QoroUIHeightAdapter : public platform::UIBehaviour {
public:
    float ScaleToWidth = 0;

    void Awake() override;
    void OnRectTransformDimensionsChange() override { Adapt(); }
    std::unique_ptr<platform::Component> Clone() const override;

private:
    void Adapt();
    platform::Ref<platform::RectTransform> _rectTran;
};
