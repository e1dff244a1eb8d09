/*
 * Layout runs in two steps for each axis: CalcAlongAxis adds up what the children ask for and
 * stores the totals, then SetChildrenAlongAxis compares those totals with the real size and hands
 * out the space. The second step relies on totals from the first, so it must follow it on the same
 * axis. Both read each child through GetChildSizes, which keeps their figures in agreement.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }

// Clamps as the layout expects when the bounds cross: the lower bound wins.
float ClampTo(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

void HorizontalOrVerticalLayoutGroup::set_spacing(float s) {
    if (s == spacing_) return;
    spacing_ = s;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool on) {
    if (flag == on) return;
    flag = on;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so it cannot be squeezed.
    if (!control_[axis]) {
        min = preferred = Get(child->sizeDelta(), axis);
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: they get a share of the spare room as a wider cell,
    // though their own size stays.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // True when the axis is not the one the line runs along: axis 1 for a row, axis 0 for a
    // column.
    bool across = isVertical ^ (axis == 1);
    auto children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (scale_[axis]) {
            float s = Get(child->localScale(), axis);
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (across) {
            // Across the line the largest child decides, with the padding counted once; along it
            // the sizes add up.
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!across && !children.empty()) {
        // The loop adds a gap after every child, so the last is taken back: three children of 50
        // with spacing 10 come to 180, then 170.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = Get(rt->rect().size(), axis);
    float alignment = GetAlignmentOnAxis(axis);
    bool across = isVertical ^ (axis == 1);
    auto children = rectChildren();
    if (reverse_) std::reverse(children.begin(), children.end());
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());

    if (across) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            float scale = scale_[axis] ? Get(child->localScale(), axis) : 1;
            // A child with inner 200, minimum 50 and preferred 120 gets 120, or the full 200 if it
            // is flexible. A minimum of 250 wins over the inner size and sticks out.
            float required = ClampTo(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required * scale);
            if (control_[axis]) {
                PlaceChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned within its cell: 100 wide in a cell of
                // 200 at alignment 0.5, it moves by 50.
                float offsetInCell = (required - Get(child->sizeDelta(), axis)) * alignment;
                PlaceChildAlongAxis(child, axis, start + offsetInCell, Get(child->sizeDelta(), axis), scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // If no child can grow, the whole line is shifted by the alignment; otherwise the surplus
        // is split, so 100 over a flexible total of 2 gives 50 per unit. The stored total includes
        // the padding, which is taken off before asking for the offset.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - pad);
        else if (GetTotalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Tells how far all children grow from minimum to preferred: totals of 100 and 300 in a size
    // of 200 give 0.5. Below the minimum it stays 0 and the line overflows. The check avoids
    // dividing by zero when the totals are equal.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                                0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        float scale = scale_[axis] ? Get(child->localScale(), axis) : 1;
        // With minimum 40, preferred 80, a full lerp and one flexible unit worth 50, the child
        // gets 130.
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (control_[axis]) {
            PlaceChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - Get(child->sizeDelta(), axis)) * alignment;
            PlaceChildAlongAxis(child, axis, pos + offsetInCell, Get(child->sizeDelta(), axis), scale);
        }
        // Moves on by the scaled cell, not by the child's own size, so uncontrolled children keep
        // their even shares.
        pos += childSize * scale + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::CopyLineGroup(const HorizontalOrVerticalLayoutGroup& o) {
    CopyLayoutGroup(o);
    spacing_ = o.spacing_;
    std::copy(std::begin(o.forceExpand_), std::end(o.forceExpand_), forceExpand_);
    std::copy(std::begin(o.control_), std::end(o.control_), control_);
    std::copy(std::begin(o.scale_), std::end(o.scale_), scale_);
    reverse_ = o.reverse_;
}

}  // namespace platform
