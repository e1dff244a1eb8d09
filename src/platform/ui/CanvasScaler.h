#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/EnumValue.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

class Canvas;

// Sets the scale factor of the root canvas on its object, every frame and on
// every change of its settings.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void set_uiScaleMode(ScaleMode m) {
        uiScaleMode_ = EnumValue(m, ScaleMode::ScaleWithScreenSize, "CanvasScaler.uiScaleMode");
        Changed();
    }
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float f) {
        scaleFactor_ = f;
        Changed();
    }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void set_referenceResolution(Vector2 r) {
        referenceResolution_ = r;
        Changed();
    }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void set_screenMatchMode(ScreenMatchMode m) {
        screenMatchMode_ = EnumValue(m, ScreenMatchMode::Shrink, "CanvasScaler.screenMatchMode");
        Changed();
    }
    // 0 matches the width, 1 the height; between them the scales blend logarithmically.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void set_matchWidthOrHeight(float m) {
        matchWidthOrHeight_ = m;
        Changed();
    }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void set_referencePixelsPerUnit(float p) {
        referencePixelsPerUnit_ = p;
        Changed();
    }

    // Applies the settings to the canvas now.
    virtual void Handle();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Handle(); }
    std::unique_ptr<Component> Clone() const override;

protected:
    virtual void HandleScaleWithScreenSize();
    void SetScaleFactor(float f);
    void SetReferencePixelsPerUnit(float p);
    Canvas* canvas() const { return canvas_.get(); }
    void CopySettingsTo(CanvasScaler& other) const;

private:
    void Changed() {
        if (isActiveAndEnabled()) Handle();
    }

    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
    float referencePixelsPerUnit_ = 100;
    Ref<Canvas> canvas_;  // the canvas of its own object, taken when enabled
};

}  // namespace platform
