#pragma once
#include <memory>

#include "platform/ui/Graphic.h"

namespace platform {

// Clips its children to the shape of the graphic on its object; headless it
// is a record, and pointer rays outside its rectangle miss what it clips.
class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void set_showMaskGraphic(bool on);
    Graphic* graphic() const { return GetComponent<Graphic>(); }
    // Enabled, with a graphic to clip by.
    bool MaskEnabled() const { return isActiveAndEnabled() && graphic(); }

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace platform
