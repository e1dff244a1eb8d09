#pragma once
#include "platform/ui/LayoutGroup.h"

namespace platform {

// Places the children in one row or one column: along the line they share
// the space by their minimum, preferred and flexible sizes; across it each
// gets the inner size, within its own minimum and preferred size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void set_spacing(float s);
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void set_childForceExpandWidth(bool on) { SetFlag(forceExpand_[0], on); }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void set_childForceExpandHeight(bool on) { SetFlag(forceExpand_[1], on); }
    bool childControlWidth() const { return control_[0]; }
    void set_childControlWidth(bool on) { SetFlag(control_[0], on); }
    bool childControlHeight() const { return control_[1]; }
    void set_childControlHeight(bool on) { SetFlag(control_[1], on); }
    bool childScaleWidth() const { return scale_[0]; }
    void set_childScaleWidth(bool on) { SetFlag(scale_[0], on); }
    bool childScaleHeight() const { return scale_[1]; }
    void set_childScaleHeight(bool on) { SetFlag(scale_[1], on); }
    bool reverseArrangement() const { return reverse_; }
    void set_reverseArrangement(bool on) { SetFlag(reverse_, on); }

protected:
    // The group's sizes along an axis; `isVertical` tells a column from a row.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    void GetChildSizes(const RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    void CopyLineGroup(const HorizontalOrVerticalLayoutGroup& o);

private:
    void SetFlag(bool& flag, bool on);

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
    bool scale_[2] = {false, false};
    bool reverse_ = false;
};

}  // namespace platform
