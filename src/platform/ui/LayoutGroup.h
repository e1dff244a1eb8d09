#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

class RectTransform;

// Where content sits in a larger rectangle: rows top to bottom, columns left to right.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// Insets in whole canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

// Base of the groups that place their active children (those not ignoring
// layout) inside their own rectangle, less the padding.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding() const { return padding_; }
    void set_padding(RectOffset p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void set_childAlignment(TextAnchor a);

    // Collects the children it places; kinds of group extend it.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }
    int layoutPriority() const override { return 0; }

    RectTransform* rectTransform() const;
    // The children placed by the last layout pass, in order.
    std::vector<RectTransform*> rectChildren() const;

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void LateUpdate() override;

protected:
    float GetTotalMinSize(int axis) const { return axis == 0 ? totalMin_.x : totalMin_.y; }
    float GetTotalPreferredSize(int axis) const { return axis == 0 ? totalPreferred_.x : totalPreferred_.y; }
    float GetTotalFlexibleSize(int axis) const { return axis == 0 ? totalFlexible_.x : totalFlexible_.y; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where content of the given size starts on the axis, by padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child from the top-left corner: at `pos` with `size`, or its own size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor = 1);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor);
    // Every placement a layout pass makes goes through here: the child at `pos`
    // from the top-left corner with `size` on the axis. Kinds of group may move
    // it there their own way; by default it is set there at once.
    virtual void PlaceChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                     float scaleFactor);
    void SetDirty();
    void CopyLayoutGroup(const LayoutGroup& o);

private:
    bool isRootLayoutGroup() const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<Ref<RectTransform>> rectChildren_;
    Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

}  // namespace platform
