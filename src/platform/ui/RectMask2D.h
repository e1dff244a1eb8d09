#pragma once
#include <memory>

#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"

namespace platform {

// Clips its children to its rectangle, less the padding (left, bottom, right,
// top); headless it is a record, and pointer rays outside that rectangle miss
// what it clips.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    Vector4 padding() const { return padding_; }
    void set_padding(Vector4 p) { padding_ = p; }
    // Edge softness in pixels, per axis.
    Vector2 softness() const { return softness_; }
    void set_softness(Vector2 s) { softness_ = {s.x < 0 ? 0 : s.x, s.y < 0 ? 0 : s.y}; }
    // The clipping rectangle in local space.
    Rect canvasRect() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    Vector4 padding_;
    Vector2 softness_;
};

}  // namespace platform
