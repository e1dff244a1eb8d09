/*
 * Turns a number within bounds into anchor positions for a fill and a handle, and turns pointer
 * positions back into that number. Setters and drags both end in Set, which clamps, stores,
 * redraws and then tells the listeners. A press on the handle records where it landed, and the
 * drags that follow subtract that offset. Bounds, direction and rects redraw by themselves, since
 * they can move the visuals while the number stays the same.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/EnumValue.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

RectTransform* ParentRect(RectTransform* r) { return r ? dynamic_cast<RectTransform*>(r->parent()) : nullptr; }

// An object missing from the map keeps its reference; one mapped to something that is not a T
// leaves the reference null.
template <class T>
void Remap(Ref<T>& ref, const ReferenceMap& map) {
    if (!ref) return;
    if (auto it = map.find(ref.get()); it != map.end()) ref = dynamic_cast<T*>(it->second);
}

}  // namespace

float Slider::value() const { return wholeNumbers_ ? std::nearbyint(value_) : value_; }

float Slider::ClampValue(float v) const {
    // Crossed bounds give the minimum, where std::clamp would be undefined.
    v = v < minValue_ ? minValue_ : (v > maxValue_ ? maxValue_ : v);
    return wholeNumbers_ ? std::nearbyint(v) : v;
}

void Slider::Set(float v, bool notify) {
    float clamped = ClampValue(v);
    if (clamped == value_) return;
    // Stored before the listeners run, so one that reads value() gets the new number.
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(clamped);
}

void Slider::set_minValue(float v) {
    if (v == minValue_) return;
    minValue_ = v;
    // Set returns early when the value still fits, yet its place may have moved: 5 in 0..10 sits
    // at 0.5, and at about 0.17 once the minimum is 4. Hence the redraw that follows.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    if (v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    minValue_ = std::min(min, max);
    maxValue_ = std::max(min, max);
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_direction(Direction d) {
    EnumValue(d, Direction::TopToBottom, "Slider.direction");
    if (d == direction_) return;
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Bounds that all but meet would make the division below blow up.
    if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0;
    return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::set_normalizedValue(float v) { set_value(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::set_fillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    RectTransform* own = dynamic_cast<RectTransform*>(transform());
    if (RectTransform* fill = fillRect_.get(); fill && fill != own && ParentRect(fill)) {
        Vector2 min{0, 0}, max{1, 1};
        Image* image = fill->GetComponent<Image>();
        // A Filled image stays stretched over its parent and shows the value by its fill amount.
        // Otherwise the anchors show it: at 0.3, LeftToRight spans 0 to 0.3 and RightToLeft 0.7 to
        // 1.
        if (image && image->type() == Image::Type::Filled)
            image->set_fillAmount(n);
        else if (reversed())
            At(min, axis()) = 1 - n;
        else
            At(max, axis()) = n;
        fill->set_anchorMin(min);
        fill->set_anchorMax(max);
    }
    if (RectTransform* handle = handleRect_.get(); handle && handle != own && ParentRect(handle)) {
        Vector2 min{0, 0}, max{1, 1};
        // Both anchors meet at the value along the axis, while across it the handle still spans
        // its parent.
        At(min, axis()) = At(max, axis()) = reversed() ? 1 - n : n;
        handle->set_anchorMin(min);
        handle->set_anchorMax(max);
    }
}

bool Slider::MayDrag(const PointerEventData& data) const {
    return IsActive() && IsInteractable() && data.button == InputButton::Left;
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!MayDrag(data)) return;
    Selectable::OnPointerDown(data);
    // Cleared first, so that a press beside the handle jumps straight to the pointer without an
    // earlier press's offset.
    offset_ = {};
    RectTransform* handle = handleRect_.get();
    Vector2 press = data.pointerPressRaycast.screenPosition;
    if (handle && ParentRect(handle) && RectTransformUtility::RectangleContainsScreenPoint(handle, press, nullptr)) {
        // A press on the handle keeps the handle where it is under the pointer.
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, press, nullptr, offset_);
    } else {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (MayDrag(data)) UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

// The handle's parent is the track, or the fill's parent when there is no handle. On a track 200
// wide whose rect starts at x -100, a local x of 50 is 150 from the edge, so 0.75, or 0.25 when
// reversed.
void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = ParentRect(handleRect_.get());
    if (!area) area = ParentRect(fillRect_.get());
    if (!area) return;
    Rect r = area->rect();
    float size = Get(r.size(), axis());
    if (size <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, data.position, nullptr, local)) return;
    local = local - Vector2{r.x, r.y} - offset_;
    float v = std::clamp(Get(local, axis()) / size, 0.0f, 1.0f);
    set_normalizedValue(reversed() ? 1 - v : v);
}

void Slider::OnEnable() {
    // Brings the value within the bounds without telling the listeners; the redraw is separate
    // because Set skips it for an unchanged value.
    Set(value_, false);
    UpdateVisuals();
}

std::unique_ptr<Component> Slider::Clone() const {
    auto s = std::make_unique<Slider>();
    s->CopySelectable(*this);
    s->minValue_ = minValue_;
    s->maxValue_ = maxValue_;
    s->value_ = value_;
    s->wholeNumbers_ = wholeNumbers_;
    s->direction_ = direction_;
    s->fillRect_ = fillRect_;
    s->handleRect_ = handleRect_;
    s->onValueChanged_ = onValueChanged_.PersistentCopy();
    return s;
}

void Slider::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    Remap(fillRect_, map);
    Remap(handleRect_, map);
}

}  // namespace platform
