#pragma once
#include <functional>
#include <memory>

#include "framework/AppServices.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Slider.h"

// The bar shown while the packaged assets unpack at launch: each frame the
// slider shows what the held progress function answers.
class UiProgress : public platform::Behaviour, public IProgressBar {
public:
    platform::Ref<platform::Slider> slider;
    std::function<float()> getProgress;

    void StartProgress(std::function<float()> progress);
    // Hides the bar; the function stays held.
    void ProgressOver() override;
    void Begin(std::function<float()> progress) override { StartProgress(std::move(progress)); }

    void Update() override;
    // The progress function is the launch's own and stays with the original.
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;
};
