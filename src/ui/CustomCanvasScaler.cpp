/*
 * Replaces the base scaler's screen-size step with a plain minimum or maximum of the two axis
 * ratios, measured on the canvas found in `OnEnable`, or on the screen when there is none.
 */
#include "ui/CustomCanvasScaler.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Screen.h"

using namespace platform;

void CustomCanvasScaler::OnEnable() {
    _canvas = GetComponent<Canvas>();
    CanvasScaler::OnEnable();
}

void CustomCanvasScaler::HandleScaleWithScreenSize() {
    Vector2 screen = _canvas
                         ? _canvas->renderingSize()
                         : Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Vector2 ref = referenceResolution();
    float scale = 0;
    switch (screenMatchMode()) {
        case ScreenMatchMode::MatchWidthOrHeight:
        case ScreenMatchMode::Expand:
            // A 2400x1080 screen with a 1920x1080 reference has ratios 1.25 and 1, so this gives 1
            // and `Shrink` gives 1.25.
            scale = std::min(screen.x / ref.x, screen.y / ref.y);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(screen.x / ref.x, screen.y / ref.y);
            break;
    }
    SetScaleFactor(scale);
    SetReferencePixelsPerUnit(referencePixelsPerUnit());
}

std::unique_ptr<Component> CustomCanvasScaler::Clone() const {
    auto s = std::make_unique<CustomCanvasScaler>();
    CopySettingsTo(*s);
    return s;
}
