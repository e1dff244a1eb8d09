#pragma once
#include <array>

#include "platform/engine/Transform.h"

namespace platform {

// A transform placed in its parent's rectangle by anchors, pivot, anchored
// position and size delta, as the canvas system lays out its objects.
//
// The anchored position is kept; the local position is derived from it and
// rewritten whenever the rectangle or the parent's rectangle changes. Writes
// of the local or world position through Transform are taken back into the
// anchored position on the next read or change.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 v);
    // The corners' distances from their anchors: lower left and upper right.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 v);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // Resizes along one axis so the rectangle gets `size`, anchors kept.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    void OnParentChanged() override;
    std::unique_ptr<Component> Clone() const override;

private:
    Rect ParentRect() const;
    Vector2 MovedAnchoredPosition() const;
    void Adopt();
    void Place();  // writes the local position, then places the descendants
    void NotifyResized();

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_, sizeDelta_{100, 100};
    Vector2
        anchorPoint_;  // where the anchored position is measured from, in the parent, at the last placement
    Vector3 placedLocal_;  // the local position written at the last placement
    Vector2 lastSize_{100, 100};
};

}  // namespace platform
