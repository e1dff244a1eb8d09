/*
 * Turns the scaler's settings into a scale factor and a pixels-per-unit value and pushes both to
 * the canvas on the same object. Handle picks the mode and is repeated every frame, so screen
 * changes are followed. Nothing is pushed until OnEnable has found the canvas.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

void CanvasScaler::OnEnable() {
    // The canvas must be looked up before Handle, which returns at once without one.
    canvas_ = GetComponent<Canvas>();
    Handle();
}

void CanvasScaler::OnDisable() {
    // Gives the canvas back its own default values, 1 and 100, so that no scaling outlives the
    // scaler.
    SetScaleFactor(1);
    SetReferencePixelsPerUnit(100);
}

void CanvasScaler::Handle() {
    if (!canvas_ || !canvas_->isRootCanvas() || canvas_->renderMode() == RenderMode::WorldSpace) return;
    if (uiScaleMode_ == ScaleMode::ScaleWithScreenSize) {
        HandleScaleWithScreenSize();
        return;
    }
    SetScaleFactor(scaleFactor_);
    SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::HandleScaleWithScreenSize() {
    Vector2 screen = canvas_->renderingSize();
    Vector2 ref = referenceResolution_;
    float scale = 0;
    switch (screenMatchMode_) {
        // Blending the logarithms makes a doubling and a halving cancel out. For a 1600 x 600
        // screen and an 800 x 600 reference the logs are 1 and 0; a match of 0.5 gives 2^0.5,
        // about 1.41.
        case ScreenMatchMode::MatchWidthOrHeight: {
            float logWidth = std::log2(screen.x / ref.x);
            float logHeight = std::log2(screen.y / ref.y);
            float t = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
            scale = std::pow(2.0f, logWidth + (logHeight - logWidth) * t);
            break;
        }
        // The smaller ratio leaves the canvas at least as large as the reference on both axes;
        // Shrink takes the larger one, so it is at most that large.
        case ScreenMatchMode::Expand:
            scale = std::min(screen.x / ref.x, screen.y / ref.y);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(screen.x / ref.x, screen.y / ref.y);
            break;
    }
    SetScaleFactor(scale);
    SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::SetScaleFactor(float f) {
    // Setting the factor also recomputes the canvas rectangle, so an equal value is skipped.
    if (canvas_ && canvas_->scaleFactor() != f) canvas_->set_scaleFactor(f);
}

void CanvasScaler::SetReferencePixelsPerUnit(float p) {
    if (canvas_) canvas_->set_referencePixelsPerUnit(p);
}

// The canvas reference is left out: a copy finds the canvas of its own object when enabled.
void CanvasScaler::CopySettingsTo(CanvasScaler& o) const {
    o.uiScaleMode_ = uiScaleMode_;
    o.scaleFactor_ = scaleFactor_;
    o.referenceResolution_ = referenceResolution_;
    o.screenMatchMode_ = screenMatchMode_;
    o.matchWidthOrHeight_ = matchWidthOrHeight_;
    o.referencePixelsPerUnit_ = referencePixelsPerUnit_;
}

std::unique_ptr<Component> CanvasScaler::Clone() const {
    auto s = std::make_unique<CanvasScaler>();
    CopySettingsTo(*s);
    return s;
}

}  // namespace platform
