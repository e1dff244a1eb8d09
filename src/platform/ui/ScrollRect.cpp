/*
 * Scrolls by rewriting the content's anchored position, with the limits worked out from bounds
 * measured in the viewport's space. A drag records its start in OnBeginDrag, and OnDrag places the
 * content relative to that start. LateUpdate then applies spring or inertia while no drag is on,
 * or derives the velocity from the drag while one is. It finally compares position and bounds with
 * those last reported and invokes the event on a difference. MeasureBounds and CalculateOffset
 * serve both paths, so dragging and coasting obey the same edges.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Time.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an elastic content follows a pull past the edge: less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but never passes it: a pull of 100 in a view of 100 yields
    // about 35.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of e^-x, which stays between 0 and 1 for a positive step.
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the target: going from 0 to 10, an output of 10.3 is set to 10 and
    // the velocity becomes zero. The division needs a dt above zero, which LateUpdate ensures.
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / dt;
    }
    return output;
}

template <class T>
void Remap(Ref<T>& ref, const ReferenceMap& map) {
    if (!ref) return;
    // A target not in the map keeps its reference; a mapped object of another type gives null.
    if (auto it = map.find(ref.get()); it != map.end()) ref = dynamic_cast<T*>(it->second);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// The content is measured by its corners in the viewport's space; a content
// smaller than the viewport counts as the viewport's size, placed by its pivot.
ScrollRect::Frame ScrollRect::MeasureBounds() const {
    Frame f;
    RectTransform* view = viewRect();
    if (view) {
        Rect r = view->rect();
        f.view = Bounds(Vector3{r.center()}, Vector3{r.size()});
    }
    RectTransform* content = content_.get();
    if (!content || !view) return f;
    constexpr float kMax = std::numeric_limits<float>::max();
    // Starts inverted, so the first corner replaces both limits.
    Vector3 lo{kMax, kMax, kMax}, hi{-kMax, -kMax, -kMax};
    for (Vector3 corner : content->GetWorldCorners()) {
        Vector3 p = view->InverseTransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    Vector3 size = b.size(), centre = b.center();
    Vector3 excess = f.view.size() - size;
    Vector2 pivot = content->pivot();
    if (excess.x > 0) {
        // For a view of -50..50 and content of -50..10 with pivot 0, the excess of 40 moves the
        // centre from -20 to 0. The bounds become -50..50, with the left edge kept.
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = f.view.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = f.view.size().y;
    }
    f.content = Bounds(centre, size);
    return f;
}

Bounds ScrollRect::contentBounds() const { return MeasureBounds().content; }
Bounds ScrollRect::viewBounds() const { return MeasureBounds().view; }

float ScrollRect::NormalizedPosition(int axis) const {
    // Pending layout could still resize the content, so it is settled before measuring.
    LayoutRebuilder::RebuildPending();
    Frame f = MeasureBounds();
    float contentSize = Get(f.content.size(), axis), viewSize = Get(f.view.size(), axis);
    float viewMin = Get(f.view.min(), axis), contentMin = Get(f.content.min(), axis);
    // Content that fits has no scroll range, and dividing by it would fail, so the answer is one
    // end or the other.
    if (contentSize <= viewSize || std::fabs(contentSize - viewSize) < 1e-5f) return viewMin > contentMin ? 1 : 0;
    // View minimum -50, content minimum -100 and sizes 100 and 300 give 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }

void ScrollRect::set_normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.get();
    if (!content) return;
    LayoutRebuilder::RebuildPending();
    Frame f = MeasureBounds();
    float hidden = Get(f.content.size(), axis) - Get(f.view.size(), axis);
    float contentMinTarget = Get(f.view.min(), axis) - value * hidden;
    Vector2 p = content->anchoredPosition();
    float next = Get(p, axis) + contentMinTarget - Get(f.content.min(), axis);
    // Differences up to 0.01 write nothing and leave the velocity alone. A real jump stops that
    // axis, or inertia would carry the content off the requested position.
    if (std::fabs(Get(p, axis) - next) > 0.01f) {
        At(p, axis) = next;
        content->set_anchoredPosition(p);
        At(velocity_, axis) = 0;
    }
}

// Returns the correction that, added to a move by delta, brings the content's edge back to the
// view's edge. It is zero while the view stays covered.
Vector2 ScrollRect::CalculateOffset(const Frame& f, Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector3 lo = f.content.min(), hi = f.content.max();
    if (horizontal_) {
        // A negative minOffset is a gap on the left: view -50..50 and content -50..250 moved by 30
        // give -30. MeasureBounds widens small content to the view, so gaps on both sides do not
        // arise together.
        float minOffset = f.view.min().x - (lo.x + delta.x), maxOffset = f.view.max().x - (hi.x + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        float minOffset = f.view.min().y - (lo.y + delta.y), maxOffset = f.view.max().y - (hi.y + delta.y);
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Content must be set; the callers check it. A locked axis keeps its present coordinate, and an
// unchanged position is not written, which spares placing the descendants again.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* content = content_.get();
    Vector2 current = content->anchoredPosition();
    if (!horizontal_) p.x = current.x;
    if (!vertical_) p.y = current.y;
    if (!(p == current)) content->set_anchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == InputButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position, nullptr,
                                                             pointerStartLocalCursor_);
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position, nullptr, cursor)) return;
    Frame f = MeasureBounds();
    // Measured from the drag's start rather than added up per event, so corrections at the edge do
    // not accumulate.
    Vector2 p = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    Vector2 offset = CalculateOffset(f, p - content_->anchoredPosition());
    p = p + offset;
    if (movementType_ == MovementType::Elastic) {
        // Adding the offset put the content at the edge; this lets it go a little past. A pull 30
        // beyond the edge of a view of 100 shows about 14.2.
        if (offset.x != 0) p.x -= RubberDelta(offset.x, f.view.size().x);
        if (offset.y != 0) p.y -= RubberDelta(offset.y, f.view.size().y);
    }
    SetContentAnchoredPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    if (!content) return;
    LayoutRebuilder::RebuildPending();
    Frame f = MeasureBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(f, {});
    // Both the spring and the drag velocity divide by dt, so a frame without elapsed time skips
    // them.
    if (dt > 0) {
        if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
            Vector2 p = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& v = At(velocity_, axis);
                if (movementType_ == MovementType::Elastic && Get(offset, axis) != 0) {
                    float current = Get(p, axis);
                    At(p, axis) = SmoothDamp(current, current + Get(offset, axis), v, elasticity_, dt);
                    // Speeds below one unit per second are cut to zero, otherwise the decay would
                    // go on without ever ending.
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia_) {
                    // The power makes the decay independent of frame rate: at 0.135, two
                    // half-second steps leave the same 13.5% as one full second.
                    v *= std::pow(decelerationRate_, dt);
                    if (std::fabs(v) < 1) v = 0;
                    At(p, axis) += v * dt;
                } else {
                    v = 0;
                }
            }
            // The frame was measured before the move, so the whole displacement is passed as
            // delta.
            if (movementType_ == MovementType::Clamped) p = p + CalculateOffset(f, p - content->anchoredPosition());
            SetContentAnchoredPosition(p);
            f = MeasureBounds();
        }
        if (dragging_ && inertia_) {
            Vector2 moved = (content->anchoredPosition() - prevPosition_) / dt;
            // Blends towards the latest drag speed: a frame of 0.02 s takes 20% of the difference,
            // and one of 0.1 s or more takes all of it.
            float t = std::min(1.0f, dt * 10);
            velocity_ = velocity_ + (moved - velocity_) * t;
        }
    }
    if (!(f.view == prevViewBounds_) || !(f.content == prevContentBounds_) ||
        !(content->anchoredPosition() == prevPosition_)) {
        // Stored before the event, so a move made by a listener is noticed in the next frame.
        UpdatePrevData(f);
        onValueChanged_.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData(const Frame& f) {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2{};
    prevViewBounds_ = f.view;
    prevContentBounds_ = f.content;
}

void ScrollRect::OnDisable() {
    // Later drag events are ignored until a new OnBeginDrag.
    dragging_ = false;
    velocity_ = {};
}

std::unique_ptr<Component> ScrollRect::Clone() const {
    auto s = std::make_unique<ScrollRect>();
    // Both references still name the source's objects until RemapReferences runs. Velocity, drag
    // state and previous bounds start fresh.
    s->content_ = content_;
    s->viewport_ = viewport_;
    s->horizontal_ = horizontal_;
    s->vertical_ = vertical_;
    s->movementType_ = movementType_;
    s->elasticity_ = elasticity_;
    s->inertia_ = inertia_;
    s->decelerationRate_ = decelerationRate_;
    s->onValueChanged_ = onValueChanged_.PersistentCopy();
    return s;
}

void ScrollRect::RemapReferences(const ReferenceMap& map) {
    Remap(content_, map);
    Remap(viewport_, map);
}

}  // namespace platform
