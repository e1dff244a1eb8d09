/*
 * Enabled raycasters enter a shared registry, which All() hands out as plain pointers. A raycast
 * numbers the graphics under the root canvas in drawing order, keeps those of its own canvas that
 * the point hits, and appends them front first to the caller's results. The depth, sorting order
 * and root canvas id stored in each result let hits of several raycasters be compared.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

namespace {

// The refs do not keep entries valid: one can turn null while still listed, so readers must drop
// those first.
std::vector<Ref<GraphicRaycaster>>& Registry() {
    static std::vector<Ref<GraphicRaycaster>> list;
    return list;
}

// A nested canvas sorts with its parent unless it overrides the sorting.
int SortingOrderOf(Canvas* c) {
    // Climbs until a canvas overrides the sorting, is a root or has no enabled canvas above it. A
    // plain nested canvas of order 5 under a root of order 2 thus answers 2.
    while (c && !c->overrideSorting() && !c->isRootCanvas()) {
        GameObject* parent = c->gameObject()->parent();
        Canvas* up = nullptr;
        for (GameObject* g = parent; g && !up; g = g->parent())
            for (Canvas* k : g->GetComponents<Canvas>())
                if (k->enabled()) {
                    up = k;
                    break;
                }
        if (!up) break;
        c = up;
    }
    return c ? c->sortingOrder() : 0;
}

struct Candidate {
    Graphic* graphic;
    int depth;
};

// Graphics in drawing order: the hierarchy depth first, parents before children.
void Collect(GameObject* go, const Canvas* owner, int& order, std::vector<Candidate>& out) {
    // An inactive object ends the walk for its whole subtree, and nothing below it uses up a
    // number.
    if (!go->activeInHierarchy()) return;
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        // The number is taken before the owner is checked, so canvases under one root share one
        // count. With root, nested and root graphics in turn, the root's raycaster gets depths 0
        // and 2, the nested one 1.
        int depth = order++;
        if (g->canvas() == owner) out.push_back({g, depth});
    }
    for (const auto& child : go->children()) Collect(child.get(), owner, order, out);
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    Vector2 screen = c->rootCanvas()->renderingSize();
    Vector2 p = data.position;
    // Points exactly on the screen's edge still count as inside.
    if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return;

    Canvas* root = c->rootCanvas();
    int order = 0;
    std::vector<Candidate> candidates;
    Collect(root->gameObject(), c, order, candidates);
    std::vector<Candidate> hits;
    for (const Candidate& k : candidates) {
        Graphic* g = k.graphic;
        if (!g->raycastTarget() || !g->rectTransform()) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), p, nullptr)) continue;
        // Comes last because it walks up the hierarchy, while the tests before it look at this
        // graphic alone.
        if (g->Raycast(p, nullptr)) hits.push_back(k);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) { return a.depth > b.depth; });
    int sorting = SortingOrderOf(c);
    for (size_t i = 0; i < hits.size(); ++i) {
        RaycastResult r;
        r.gameObject = hits[i].graphic->gameObject();
        r.module = const_cast<GraphicRaycaster*>(this);
        // Continues from the hits already in the list: after three from other raycasters, the
        // first one here gets 3.
        r.index = static_cast<int>(results.size());
        r.depth = hits[i].depth;
        r.sortingOrder = sorting;
        r.rootCanvas = root->GetInstanceID();
        r.screenPosition = p;
        results.push_back(r);
    }
}

std::vector<GraphicRaycaster*> GraphicRaycaster::All() {
    auto& list = Registry();
    std::erase_if(list, [](const Ref<GraphicRaycaster>& r) { return !r; });
    std::vector<GraphicRaycaster*> out;
    for (auto& r : list) out.push_back(r.get());
    return out;
}

void GraphicRaycaster::OnEnable() {
    auto& list = Registry();
    // The check keeps a repeated enable from listing the raycaster twice, which would report each
    // of its hits twice.
    if (std::none_of(list.begin(), list.end(), [this](const Ref<GraphicRaycaster>& r) { return r.get() == this; }))
        list.emplace_back(this);
}

void GraphicRaycaster::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<GraphicRaycaster>& r) { return !r || r.get() == this; });
}

}  // namespace platform
