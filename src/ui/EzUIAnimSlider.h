#pragma once
#include <memory>

#include "platform/ui/Slider.h"

// A slider that glides to the value it is given, at Speed value units a second.
class EzUIAnimSlider : public platform::Slider {
public:
    float Speed = 0.25f;

    void SetValue(float amount, bool anim);
    bool gliding() const { return _anim; }

    void Update() override;
    std::unique_ptr<platform::Component> Clone() const override;

private:
    bool _anim = false;
    float _fillMount = 0;
};
