/*
 * Answers what size an object asks for by scanning its live layout elements and settling on one
 * value per kind and axis. It only reads, so the layout inputs must already have been calculated.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

enum class Kind { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Kind k, int axis) {
    switch (k) {
        case Kind::Min:
            return axis == 0 ? e.minWidth() : e.minHeight();
        case Kind::Preferred:
            return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Kind::Flexible:
            return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return 0;
}

float Property(const RectTransform* rect, Kind kind, int axis) {
    if (!rect || !rect->gameObject()) return 0;
    float value = 0;
    // The lowest int, so that elements with negative priorities can win too.
    int best = INT_MIN;
    for (const auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || c->IsDestroyed()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        int priority = e->layoutPriority();
        if (priority < best) continue;
        float v = Read(*e, kind, axis);
        // Skipped before `best` is raised, so an element that asks nothing does not hide lower
        // ones: -1 at priority 1 and 80 at priority 0 give 80.
        if (v < 0) continue;
        // A higher priority replaces the value even with a smaller one; at equal priority the
        // larger wins, so 30 and 50 give 50 in either order.
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) { return Property(rect, Kind::Min, axis); }

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // A minimum of 100 with a preferred size of 60 gives 100.
    return std::max(GetMinSize(rect, axis), Property(rect, Kind::Preferred, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Property(rect, Kind::Flexible, axis);
}

}  // namespace platform
