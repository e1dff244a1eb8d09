/*
 * Declares a layout controller that keeps one fit mode per axis and shares a single code path
 * between the two. The public properties check the mode and hand it to SetFit, while the layout
 * callbacks hand their axis to Fit.
 */
#pragma once
#include <memory>

#include "platform/ui/EnumValue.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

class RectTransform;

// Sizes its own rectangle to the minimum or preferred size of its object's
// layout elements, per axis, keeping the anchors.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    // EnumValue accepts 0 up to PreferredSize, so the values must stay contiguous and a new last
    // mode needs the bound in both setters changed.
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return fit_[0]; }
    void set_horizontalFit(FitMode m) { SetFit(0, EnumValue(m, FitMode::PreferredSize, "ContentSizeFitter.horizontalFit")); }
    FitMode verticalFit() const { return fit_[1]; }
    void set_verticalFit(FitMode m) { SetFit(1, EnumValue(m, FitMode::PreferredSize, "ContentSizeFitter.verticalFit")); }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    // A resize from elsewhere asks for a new layout, so that the fitted size is applied again.
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override;

private:
    RectTransform* rectTransform() const;
    void SetFit(int axis, FitMode m);
    void Fit(int axis);
    void SetDirty();

    // Index 0 is horizontal and 1 is vertical, the same axis numbers that SetFit and Fit take.
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace platform
