#pragma once
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Image;
class RectTransform;

// A value between a minimum and a maximum, shown by a fill and a handle
// that the pointer drags. With whole numbers the value is rounded (halves to
// even).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using SliderEvent = UiEvent<float>;

    float value() const;
    // Clamped (and rounded); the listeners hear of a change.
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return minValue_; }
    void set_minValue(float v);
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v);
    // Both bounds at once, the lower one first whatever the order given.
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);
    // The value's place between the bounds, 0..1; 0 when they are equal.
    float normalizedValue() const;
    void set_normalizedValue(float v);
    SliderEvent& onValueChanged() { return onValueChanged_; }

    // The fill stretches from the start of its parent to the value; the
    // handle sits at the value in its parent.
    RectTransform* fillRect() const { return fillRect_.get(); }
    void set_fillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void set_handleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnEnable() override;
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& data) const;
    void UpdateDrag(const PointerEventData& data);

    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_, handleRect_;
    Vector2 offset_;  // where in the handle the press began
    SliderEvent onValueChanged_;
};

}  // namespace platform
