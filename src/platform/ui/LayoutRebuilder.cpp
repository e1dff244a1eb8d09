/*
 * Collects the roots of changed layouts and rebuilds each in four walks over its tree: horizontal
 * inputs, horizontal placement, vertical inputs, vertical placement. Widths are set before
 * vertical inputs are computed, so a height may depend on the width an element got. One static
 * state holds the pending roots and the nesting depth for all callers.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

struct State {
    std::vector<Ref<RectTransform>> pending;
    int depth = 0;  // nested rebuilds
};

State& state() {
    static State s;
    return s;
}

template <class T>
std::vector<Ref<Component>> Live(GameObject* go) {
    // Holds references, not raw pointers, since an action run on one component may destroy
    // another; callers test each entry just before using it.
    std::vector<Ref<Component>> out;
    for (const auto& c : go->components()) {
        if (c->IsDestroyed() || !dynamic_cast<T*>(c.get())) continue;
        // A component that is not a Behaviour has no enabled state and counts as live.
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        out.emplace_back(c.get());
    }
    return out;
}

template <class T>
bool HasLive(GameObject* go) {
    return !Live<T>(go).empty();
}

RectTransform* AsRect(Transform* t) { return dynamic_cast<RectTransform*>(t); }

// Children first: a parent's sizes come from its children's.
void Calculate(RectTransform* rect, const std::function<void(ILayoutElement&)>& action) {
    if (!rect || rect->IsDestroyed()) return;
    GameObject* go = rect->gameObject();
    auto elements = Live<ILayoutElement>(go);
    // Below an object without layout there is nothing for this layout to compute.
    if (elements.empty() && !go->GetComponent<ILayoutGroup>()) return;
    for (int i = 0; i < rect->childCount(); ++i) Calculate(AsRect(rect->GetChild(i)), action);
    for (auto& e : elements)
        if (e) action(*dynamic_cast<ILayoutElement*>(e.get()));
}

// Parents first: children are placed in the rectangles their parents got.
void Control(RectTransform* rect, const std::function<void(ILayoutController&)>& action) {
    if (!rect || rect->IsDestroyed()) return;
    auto controllers = Live<ILayoutController>(rect->gameObject());
    if (controllers.empty()) return;
    // Self controllers go first in a sweep of their own, because the groups then place children
    // inside the rectangle they set.
    for (auto& c : controllers)
        if (c && dynamic_cast<ILayoutSelfController*>(c.get())) action(*dynamic_cast<ILayoutController*>(c.get()));
    for (auto& c : controllers)
        if (c && !dynamic_cast<ILayoutSelfController*>(c.get())) action(*dynamic_cast<ILayoutController*>(c.get()));
    for (int i = 0; i < rect->childCount(); ++i) Control(AsRect(rect->GetChild(i)), action);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || root->IsDestroyed()) return;
    State& s = state();
    ++s.depth;
    // Lowers the depth on every way out, also when a pass throws, so isRebuilding cannot stay
    // true.
    struct Leave {
        State& s;
        ~Leave() { --s.depth; }
    } leave{s};
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || rect->IsDestroyed() || !rect->gameObject()) return;
    RectTransform* root = rect;
    // Climbs while each parent holds a live group and stops at the first that does not. In panel >
    // list > row, a mark on the row reaches the panel if both have groups; if the list has none,
    // the row stays the root.
    for (RectTransform* p = AsRect(rect->parent()); p && HasLive<ILayoutGroup>(p->gameObject());
         p = AsRect(p->parent()))
        root = p;
    // With no group above it, the rectangle needs a live controller of its own, or a rebuild would
    // place nothing.
    if (root == rect && !HasLive<ILayoutController>(rect->gameObject())) return;
    auto& pending = state().pending;
    // A root is queued once however many of its descendants mark it.
    if (std::none_of(pending.begin(), pending.end(), [root](const Ref<RectTransform>& r) { return r.get() == root; }))
        pending.emplace_back(root);
}

void LayoutRebuilder::RebuildPending() {
    auto roots = std::move(state().pending);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before the
    // rebuilds can add new marks.
    state().pending.clear();
    for (auto& r : roots)
        if (r) ForceRebuildLayoutImmediate(r.get());
}

bool LayoutRebuilder::isRebuilding() { return state().depth > 0; }

bool LayoutRebuilder::hasPending() { return !state().pending.empty(); }

void LayoutRebuilder::ResetForTests() { state() = State{}; }

}  // namespace platform
