#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace platform {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A canvas. A root canvas in screen space sizes its rect transform from the
// screen (or its target display) and its scale factor: size = screen / scale,
// local scale = scale, centred on the screen.
class Canvas : public Behaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void set_renderMode(RenderMode m);
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float f);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void set_referencePixelsPerUnit(float p) { referencePixelsPerUnit_ = p; }
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int o) { sortingOrder_ = o; }
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool o) { overrideSorting_ = o; }
    int targetDisplay() const { return targetDisplay_; }
    void set_targetDisplay(int d);

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The pixel size this canvas renders to: its target display's when that
    // display exists (and is not the first), else the screen's.
    Vector2 renderingSize() const;

    // Scalers and root canvases of the loaded scenes follow the screen now,
    // rather than at their next frame.
    static void ForceUpdateCanvases();

    void OnEnable() override { UpdateRootRect(); }
    void LateUpdate() override { UpdateRootRect(); }
    std::unique_ptr<Component> Clone() const override;

private:
    void UpdateRootRect();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    int targetDisplay_ = 0;
};

}  // namespace platform
