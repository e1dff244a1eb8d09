/*
 * Derives a rectangle's local position from its anchors, pivot and anchored position, and keeps
 * the child rectangles in step. The setters that change a field run in one order: Adopt, change
 * the field, Place. Adopt must come first, because it turns a move made through the plain
 * transform into an anchored position, and Place then overwrites the local position. Place
 * recurses through the children and ends by telling listeners on the same object about a changed
 * size.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

namespace {

float& At(Vector2& v, RectTransform::Axis a) {
    return a == RectTransform::Axis::Horizontal ? v.x : v.y;
}
float Get(Vector2 v, RectTransform::Axis a) {
    return a == RectTransform::Axis::Horizontal ? v.x : v.y;
}
Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

void RectTransform::set_anchorMin(Vector2 v) {
    Adopt();
    anchorMin_ = v;
    Place();
}

void RectTransform::set_anchorMax(Vector2 v) {
    Adopt();
    anchorMax_ = v;
    Place();
}

void RectTransform::set_pivot(Vector2 v) {
    Adopt();
    pivot_ = v;
    Place();
}

Vector2 RectTransform::anchoredPosition() const {
    return MovedAnchoredPosition();
}

void RectTransform::set_anchoredPosition(Vector2 v) {
    Adopt();
    anchoredPosition_ = v;
    Place();
}

void RectTransform::set_sizeDelta(Vector2 v) {
    Adopt();
    sizeDelta_ = v;
    Place();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Scale(sizeDelta_, pivot_);
}

void RectTransform::set_offsetMin(Vector2 v) {
    Adopt();
    // With size 100, pivot 0.5 and position 0, offsetMin is -50. Setting -30 gives shift 20,
    // position 10 and size 80, so the upper right corner stays at 50.
    Vector2 shift = v - offsetMin();
    anchoredPosition_ = anchoredPosition_ + Scale(shift, Vector2{1, 1} - pivot_);
    sizeDelta_ = sizeDelta_ - shift;
    Place();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::set_offsetMax(Vector2 v) {
    Adopt();
    Vector2 shift = v - offsetMax();
    anchoredPosition_ = anchoredPosition_ + Scale(shift, pivot_);
    sizeDelta_ = sizeDelta_ + shift;
    Place();
}

Rect RectTransform::rect() const {
    Vector2 parent = ParentRect().size();
    // A parent 400 wide with anchors 0.25 and 0.75 and a size delta of 20 gives 400 * 0.5 + 20 =
    // 220.
    Vector2 size = Scale(parent, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parent = ParentRect().size();
    Vector2 delta = sizeDelta_;
    // Solves the size formula of rect() for the delta: 300 wanted over an anchor span of 200
    // stores 100.
    At(delta, axis) = size - Get(parent, axis) * (Get(anchorMax_, axis) - Get(anchorMin_, axis));
    set_sizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin()}, Vector3{r.xMin(), r.yMax()}, Vector3{r.xMax(), r.yMax()},
            Vector3{r.xMax(), r.yMin()}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = TransformPoint(c);
    return corners;
}

void RectTransform::OnParentChanged() {
    Adopt();
    Place();
}

std::unique_ptr<Component> RectTransform::Clone() const {
    auto t = std::make_unique<RectTransform>();
    t->CopyTransformFrom(*this);
    t->anchorMin_ = anchorMin_;
    t->anchorMax_ = anchorMax_;
    t->pivot_ = pivot_;
    t->anchoredPosition_ = anchoredPosition_;
    t->sizeDelta_ = sizeDelta_;
    // The placement record goes along with the transform, so a move not yet adopted in the source
    // is still recognised in the copy.
    t->anchorPoint_ = anchorPoint_;
    t->placedLocal_ = placedLocal_;
    t->lastSize_ = lastSize_;
    return t;
}

Rect RectTransform::ParentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect() : Rect{};
}

// The anchored position, taking in a move made through the plain transform
// since the last placement.
Vector2 RectTransform::MovedAnchoredPosition() const {
    Vector3 local = localPosition();
    // Exact comparison works because placedLocal_ holds the very value last written or adopted. A
    // change of z alone is no move.
    if (local.x == placedLocal_.x && local.y == placedLocal_.y) return anchoredPosition_;
    return Vector2{local.x, local.y} - anchorPoint_;
}

void RectTransform::Adopt() {
    anchoredPosition_ = MovedAnchoredPosition();
    // From here the stored anchored position counts as current, which the offset setters rely on
    // when they read it back.
    placedLocal_ = localPosition();
}

void RectTransform::Place() {
    Rect parent = ParentRect();
    // The pivot picks a point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4 of the
    // parent's size.
    Vector2 reference = Vector2{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                                anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    anchorPoint_ = Vector2{parent.x, parent.y} + Scale(parent.size(), reference);
    Vector3 local = localPosition();
    local.x = anchorPoint_.x + anchoredPosition_.x;
    local.y = anchorPoint_.y + anchoredPosition_.y;
    set_localPosition(local);
    placedLocal_ = local;

    Vector2 size = rect().size();
    bool resized = !(size == lastSize_);
    lastSize_ = size;
    if (GameObject* go = gameObject()) {
        // Listeners of the children run inside this loop, so the list is indexed and its size read
        // again on each pass.
        for (size_t i = 0; i < go->children().size(); ++i)
            if (auto* child = dynamic_cast<RectTransform*>(go->children()[i]->transform())) {
                child->Adopt();
                child->Place();
            }
    }
    // Comes after the children are placed, so listeners find them already laid out.
    if (resized) NotifyResized();
}

void RectTransform::NotifyResized() {
    GameObject* go = gameObject();
    if (!go || IsDestroyed()) return;
    // Collected before any call, since a callback may change the component list. Each reference is
    // tested again before its turn.
    std::vector<Ref<Behaviour>> listeners;
    for (auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && dynamic_cast<RectDimensionsListener*>(b))
            listeners.emplace_back(b);
    for (auto& b : listeners)
        if (b && b->isActiveAndEnabled())
            dynamic_cast<RectDimensionsListener*>(b.get())->OnRectTransformDimensionsChange();
}

}  // namespace platform
