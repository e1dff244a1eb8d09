#pragma once

namespace platform {

class RectTransform;

// What the layout elements of an object ask along an axis (0 horizontal,
// 1 vertical), by their priorities; nothing asks 0.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

}  // namespace platform
