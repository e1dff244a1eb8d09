/*
 * Keeps the rect transform of a root screen-space canvas matched to the display it renders to.
 * Changes of mode, scale or display, enabling and each late update lead to UpdateRootRect, which
 * works out the wanted rectangle and writes it only if something differs. A canvas below another
 * enabled canvas, or one in world space, leaves its transform alone.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EnumValue.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace platform {

void Canvas::set_renderMode(RenderMode m) {
    renderMode_ = EnumValue(m, RenderMode::WorldSpace, "Canvas.renderMode");
    UpdateRootRect();
}

void Canvas::set_scaleFactor(float f) {
    scaleFactor_ = f;
    UpdateRootRect();
}

void Canvas::set_targetDisplay(int d) {
    targetDisplay_ = d;
    UpdateRootRect();
}

// Disabled canvases above are passed over, so switching one off can make a nested canvas a root.
bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        for (auto* c : g->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

// The walk goes on to the top and keeps overwriting the result, so the outermost enabled canvas
// wins; with none above, the canvas answers itself.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        for (auto* c : g->GetComponents<Canvas>())
            if (c->enabled()) root = c;
    return root;
}

Vector2 Canvas::renderingSize() const {
    auto displays = Screen::displays();
    if (targetDisplay_ > 0 && targetDisplay_ < static_cast<int>(displays.size())) {
        const Display& d = displays[targetDisplay_];
        return {static_cast<float>(d.renderingWidth), static_cast<float>(d.renderingHeight)};
    }
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::ForceUpdateCanvases() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (Scene* scene : {engine->activeScene(), engine->keepAliveScene()})
        for (GameObject* root : scene->GetRootGameObjects()) {
            // Scalers go first because the canvas rectangle is derived from the scale factor they
            // set.
            for (auto* s : root->GetComponentsInChildren<CanvasScaler>()) s->Handle();
            for (auto* c : root->GetComponentsInChildren<Canvas>()) c->UpdateRootRect();
        }
}

void Canvas::UpdateRootRect() {
    if (renderMode_ == RenderMode::WorldSpace || !isActiveAndEnabled() || !isRootCanvas()) return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    // The scale factor is a divisor below, so zero or a negative one leaves the rectangle as it
    // was.
    if (!rt || scaleFactor_ <= 0) return;
    Vector2 screen = renderingSize();
    // A 1920 x 1080 screen at scale factor 2 gives a size of 960 x 540, a local scale of 2 and a
    // centre at (960, 540).
    Vector2 size = screen / scaleFactor_;
    Vector3 scale{scaleFactor_, scaleFactor_, scaleFactor_};
    Vector3 centre{screen.x / 2, screen.y / 2, rt->localPosition().z};
    // This runs every frame, so an unchanged rectangle returns before any setter is called. The
    // depth is taken from the current position and so never counts as a difference.
    if (rt->sizeDelta() == size && rt->localScale() == scale && rt->localPosition() == centre &&
        rt->anchorMin() == Vector2{} && rt->anchorMax() == Vector2{} && rt->pivot() == Vector2{0.5f, 0.5f})
        return;
    rt->set_localScale(scale);
    rt->set_anchorMin({});
    rt->set_anchorMax({});
    rt->set_pivot({0.5f, 0.5f});
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition({centre.x, centre.y});
}

std::unique_ptr<Component> Canvas::Clone() const {
    auto c = std::make_unique<Canvas>();
    c->renderMode_ = renderMode_;
    c->scaleFactor_ = scaleFactor_;
    c->referencePixelsPerUnit_ = referencePixelsPerUnit_;
    c->sortingOrder_ = sortingOrder_;
    c->overrideSorting_ = overrideSorting_;
    c->targetDisplay_ = targetDisplay_;
    return c;
}

}  // namespace platform
