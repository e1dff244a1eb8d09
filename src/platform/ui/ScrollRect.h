#pragma once
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/EnumValue.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

// Moves a content rectangle inside a viewport, horizontally, vertically or
// both: by dragging, by the velocity a drag leaves (inertia), and back into
// the viewport when it went past (elastic) or never past it (clamped). The
// normalized position runs 0..1 per axis, from the left and from the bottom;
// the listeners hear it in the late phase of each frame in which it moved.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    using ScrollRectEvent = UiEvent<Vector2>;

    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* r) { content_ = r; }
    // Its own rectangle when none is set.
    RectTransform* viewport() const { return viewport_.get(); }
    void set_viewport(RectTransform* r) { viewport_ = r; }
    RectTransform* viewRect() const;
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void set_movementType(MovementType m) {
        movementType_ = EnumValue(m, MovementType::Clamped, "ScrollRect.movementType");
    }
    // Seconds an elastic content takes to come back.
    float elasticity() const { return elasticity_; }
    void set_elasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void set_inertia(bool on) { inertia_ = on; }
    // The share of the velocity left after one second.
    float decelerationRate() const { return decelerationRate_; }
    void set_decelerationRate(float r) { decelerationRate_ = r; }
    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    ScrollRectEvent& onValueChanged() { return onValueChanged_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void set_normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // The content's and the viewport's bounds in the viewport's space.
    Bounds contentBounds() const;
    Bounds viewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    struct Frame {
        Bounds view, content;
    };
    Frame MeasureBounds() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float v, int axis);
    Vector2 CalculateOffset(const Frame& f, Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void UpdatePrevData(const Frame& f);

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    ScrollRectEvent onValueChanged_;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_, contentStartPosition_;
    Vector2 prevPosition_;
    Bounds prevContentBounds_, prevViewBounds_;
};

}  // namespace platform
