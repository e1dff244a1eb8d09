#include "ui/UiProgress.h"

#include "platform/engine/GameObject.h"

void UiProgress::StartProgress(std::function<float()> progress) {
    getProgress = std::move(progress);
    if (!slider) return;
    slider->set_value(0);
    slider->gameObject()->SetActive(true);
}

void UiProgress::ProgressOver() {
    if (slider) slider->gameObject()->SetActive(false);
}

void UiProgress::Update() {
    if (getProgress && slider) slider->set_value(getProgress());
}
