/*
 * Declares a component whose sizes, priority and ignore flag are plain stored values that the
 * layout passes read through the two interfaces. It computes nothing itself; a change only marks
 * the layout, and the new value counts at the next rebuild.
 */
#pragma once
#include <memory>

#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

class RectTransform;

// Sizes an object asks of its layout group, above those of its other
// elements (priority 1 by default); -1 asks nothing.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void set_ignoreLayout(bool on);
    float minWidth() const override { return minWidth_; }
    void set_minWidth(float v) { Set(minWidth_, v); }
    float minHeight() const override { return minHeight_; }
    void set_minHeight(float v) { Set(minHeight_, v); }
    float preferredWidth() const override { return preferredWidth_; }
    void set_preferredWidth(float v) { Set(preferredWidth_, v); }
    float preferredHeight() const override { return preferredHeight_; }
    void set_preferredHeight(float v) { Set(preferredHeight_, v); }
    float flexibleWidth() const override { return flexibleWidth_; }
    void set_flexibleWidth(float v) { Set(flexibleWidth_, v); }
    float flexibleHeight() const override { return flexibleHeight_; }
    void set_flexibleHeight(float v) { Set(flexibleHeight_, v); }
    int layoutPriority() const override { return layoutPriority_; }
    void set_layoutPriority(int p);

    // Both hooks mark because a disabled element's sizes stop counting. SetDirty has no enabled
    // check, so the mark also goes through while disabling.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    std::unique_ptr<Component> Clone() const override;

private:
    void Set(float& field, float v);
    void SetDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // Above the 0 a LayoutGroup reports: with minWidth 50 here and 80 from a group on the same
    // object, 50 wins, while -1 here lets the 80 through.
    int layoutPriority_ = 1;
};

}  // namespace platform
