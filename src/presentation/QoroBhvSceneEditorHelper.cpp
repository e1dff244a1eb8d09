/*
 * Arranges a scene's coin points by height. SetCoinsPosition sorts the child rectangles from top
 * to bottom, scales them by their distance from the top edge, and gives each a marker, a name and,
 * where needed, a sample coin. ClearCoinsPosition removes coins and markers but keeps the points.
 */
#include "presentation/QoroBhvSceneEditorHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "presentation/QoroBhvPositionItem.h"
#include "ui/RemapRef.h"

using namespace platform;

namespace {

// Two decimals, halves to even.
float RoundTo2(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0); }

}  // namespace

// Orders the larger y first, that is, from top to bottom.
int QoroBhvSceneEditorHelper::CompareRectTransformAnchoredPosY(const RectTransform* l, const RectTransform* r) {
    float ly = l->anchoredPosition().y, ry = r->anchoredPosition().y;
    return ry < ly ? -1 : (ry > ly ? 1 : 0);
}

void QoroBhvSceneEditorHelper::SetCoinsPosition() {
    auto* area = dynamic_cast<RectTransform*>(transform());
    if (!area) return;
    std::vector<RectTransform*> points;
    for (auto& child : gameObject()->children())
        if (auto* p = dynamic_cast<RectTransform*>(child->transform()); p && !child->IsDestroyed()) points.push_back(p);
    // Stable, so points at equal height keep their order, and with it their names, when this runs
    // again.
    std::stable_sort(points.begin(), points.end(), [](auto* l, auto* r) {
        return CompareRectTransformAnchoredPosY(l, r) < 0;
    });
    float h = area->rect().height;
    for (size_t i = 0; i < points.size(); ++i) {
        RectTransform* p = points[i];
        // The distance from the top edge; a flat area puts every point at the top.
        float d = h > 0 ? std::clamp(h / 2 - p->anchoredPosition().y, 0.0f, h) : 0;
        // In an area 400 high, a point at y 100 is 200 - 100 = 100 below the top, a quarter of the
        // way down. With a minimum of 0.5 and an addition of 0.4 its scale is 0.6.
        float s = RoundTo2(MinSceneCoinScale + (h > 0 ? d / h : 0) * AddSceneCoinScale);
        p->set_localScale({s, s, 1});
        // A point that already has a child gets no second coin, so the method can be repeated.
        if (p->childCount() == 0 && SceneCoinPrefab) {
            GameObject* coin = Instantiate(SceneCoinPrefab.get(), p);
            coin->transform()->set_localPosition({0, 0, 0});
        }
        if (!p->GetComponent<QoroBhvPositionItem>()) p->gameObject()->AddComponent<QoroBhvPositionItem>();
        // Done in sorted order, this leaves the points as siblings from top to bottom, matching
        // p0, p1 and so on.
        p->SetAsLastSibling();
        p->gameObject()->set_name("p" + std::to_string(i));
    }
}

void QoroBhvSceneEditorHelper::ClearCoinsPosition() {
    Engine* engine = Engine::Current();
    // Works on a list of references taken beforehand, so the destruction below does not disturb
    // the walk over the children.
    std::vector<Ref<GameObject>> children;
    for (auto& child : gameObject()->children()) children.emplace_back(child.get());
    for (auto& child : children) {
        if (!child) continue;
        if (Transform* first = child->transform()->GetChild(0)) engine->DestroyImmediate(first->gameObject());
        if (auto* item = child ? child->GetComponent<QoroBhvPositionItem>() : nullptr) engine->DestroyImmediate(item);
    }
}

std::unique_ptr<Component> QoroBhvSceneEditorHelper::Clone() const {
    auto c = std::make_unique<QoroBhvSceneEditorHelper>();
    c->SceneCoinPrefab = SceneCoinPrefab;
    c->MinSceneCoinScale = MinSceneCoinScale;
    c->AddSceneCoinScale = AddSceneCoinScale;
    return c;
}

void QoroBhvSceneEditorHelper::RemapReferences(const ReferenceMap& map) { RemapRef(SceneCoinPrefab, map); }
