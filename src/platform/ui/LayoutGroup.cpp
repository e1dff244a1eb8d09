/*
 * Gathers the children a group places, turns padding and alignment into start offsets, and writes
 * child positions measured from the top-left corner. The horizontal input step refreshes the child
 * list, so it has to run before children are placed in the same pass. Changed settings mark the
 * layout, and LateUpdate rebuilds what is pending.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/EnumValue.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void LayoutGroup::set_padding(RectOffset p) {
    if (p == padding_) return;
    padding_ = p;
    SetDirty();
}

void LayoutGroup::set_childAlignment(TextAnchor a) {
    EnumValue(a, TextAnchor::LowerRight, "LayoutGroup.childAlignment");
    if (a == childAlignment_) return;
    childAlignment_ = a;
    SetDirty();
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Cleared before the object check, so a group without an object ends up with an empty list,
    // not a stale one.
    rectChildren_.clear();
    GameObject* go = gameObject();
    if (!go) return;
    for (const auto& child : go->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child->transform());
        if (!rt || child->IsDestroyed() || !child->activeInHierarchy()) continue;
        bool ignored = false;
        for (ILayoutIgnorer* ig : child->GetComponents<ILayoutIgnorer>()) {
            auto* b = dynamic_cast<Behaviour*>(ig);
            // One ignorer that says so is enough. A disabled one is not asked, so turning off a
            // LayoutElement brings its child back into the layout.
            if ((!b || b->isActiveAndEnabled()) && ig->ignoreLayout()) ignored = true;
        }
        if (!ignored) rectChildren_.emplace_back(rt);
    }
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& r : rectChildren_)
        if (r) out.push_back(r.get());
    return out;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    At(totalMin_, axis) = min;
    At(totalPreferred_, axis) = preferred;
    At(totalFlexible_, axis) = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    // The anchors are numbered row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives
    // 1.0 across and 5 / 3 = 1 gives 0.5 down.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    RectTransform* rt = rectTransform();
    float available = rt ? Get(rt->rect().size(), axis) : 0;
    // Width 100, padding 10 on both sides and content 60 leave a surplus of 20, so centred content
    // starts at 10 + 10 = 20. Content that is too large makes the surplus negative and, unless
    // aligned left or top, starts before the padding.
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
    if (!child) return;
    // Both anchors go to one point first, so that sizeDelta can be read as the child's size when
    // the position is worked out.
    child->set_anchorMin({0, 1});
    child->set_anchorMax({0, 1});
    Vector2 delta = child->sizeDelta();
    At(delta, axis) = size;
    child->set_sizeDelta(delta);
    SetChildPositionAlongAxis(child, axis, pos, scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    child->set_anchorMin({0, 1});
    child->set_anchorMax({0, 1});
    SetChildPositionAlongAxis(child, axis, pos, 1);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
    float size = Get(child->sizeDelta(), axis);
    float pivot = Get(child->pivot(), axis);
    Vector2 p = child->anchoredPosition();
    // The position is that of the pivot, and y grows upwards while `pos` counts down from the top.
    // With pos 10, size 40, pivot 0.5 and scale 1, x becomes 30 and y becomes -30.
    At(p, axis) = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
    child->set_anchoredPosition(p);
}

void LayoutGroup::PlaceChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                      float scaleFactor) {
    SetChildAlongAxis(child, axis, pos, size, scaleFactor);
}

void LayoutGroup::SetDirty() {
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Marks directly, because SetDirty does nothing unless the group is active and enabled.
void LayoutGroup::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void LayoutGroup::OnRectTransformDimensionsChange() {
    if (isRootLayoutGroup()) SetDirty();
}

// Rebuilds every marked layout, not just this group's; groups updated later in the frame find only
// marks made since.
void LayoutGroup::LateUpdate() { LayoutRebuilder::RebuildPending(); }

bool LayoutGroup::isRootLayoutGroup() const {
    GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    return !parent || !parent->GetComponent<ILayoutGroup>();
}

void LayoutGroup::CopyLayoutGroup(const LayoutGroup& o) {
    // Only the settings are copied; the child list and totals come from the copy's own layout
    // pass.
    padding_ = o.padding_;
    childAlignment_ = o.childAlignment_;
}

}  // namespace platform
