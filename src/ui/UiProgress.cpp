/*
 * Shows the slider when progress starts, and Update then copies the held function's answer into
 * it.
 */
#include "ui/UiProgress.h"

#include "platform/engine/GameObject.h"
#include "ui/RemapRef.h"

using namespace platform;

void UiProgress::StartProgress(std::function<float()> progress) {
    // Kept even without a slider, so Update uses it once one is linked.
    getProgress = std::move(progress);
    if (!slider) return;
    // Emptied before it is shown, so the bar does not appear with an earlier run's value.
    slider->set_value(0);
    slider->gameObject()->SetActive(true);
}

void UiProgress::ProgressOver() {
    if (slider) slider->gameObject()->SetActive(false);
}

void UiProgress::Update() {
    if (getProgress && slider) slider->set_value(getProgress());
}

std::unique_ptr<Component> UiProgress::Clone() const {
    auto c = std::make_unique<UiProgress>();
    c->slider = slider;
    return c;
}

void UiProgress::RemapReferences(const ReferenceMap& map) { RemapRef(slider, map); }
