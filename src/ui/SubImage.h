#pragma once
#include <memory>

#include "platform/engine/Object.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"

// A raw image whose visible width follows a slider's value (a health bar's
// fill), read whenever its rectangle changes size.
class SubImage : public platform::RawImage {
public:
    platform::Ref<platform::Slider> _BloodSlider;

    void OnRectTransformDimensionsChange() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;
};
