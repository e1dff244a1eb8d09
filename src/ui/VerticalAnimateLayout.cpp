#include "ui/VerticalAnimateLayout.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

void VerticalAnimateLayout::ForceRefresh() {
    forceFresh = true;
    refreshTime = Time::time();
}

void VerticalAnimateLayout::Update() {
    if (!forceFresh) return;
    SetDirty();
    if (Time::time() - refreshTime > refreshTotalTime) forceFresh = false;
}

void VerticalAnimateLayout::OnDisable() {
    VerticalLayoutGroup::OnDisable();
    // Running glides are left to finish; re-enabled, the children are placed anew.
    _tweenDic.clear();
    _lastPos.clear();
}

void VerticalAnimateLayout::SetLayoutVertical() {
    // Forget children that are gone, so the maps do not grow with every item a list ever had.
    std::erase_if(_lastPos, [](const auto& e) { return !e.second.rect; });
    std::erase_if(_tweenDic, [](const auto& e) { return !e.second; });
    VerticalLayoutGroup::SetLayoutVertical();
}

bool VerticalAnimateLayout::Playing() {
    return Engine::Current() && Time::frameCount() > 0;
}

void VerticalAnimateLayout::PlaceChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                                float scaleFactor) {
    if (!child) return;
    const int64_t id = child->GetInstanceID();
    auto last = _lastPos.find(id);
    if (!Playing() || last == _lastPos.end()) {
        SetChildAlongAxis(child, axis, pos, size, scaleFactor);
        if (axis == 1) _lastPos[id] = {child, pos};
        return;
    }
    // A child placed before keeps its place across the column; only its vertical place glides.
    if (axis != 1) return;

    const float from = last->second.pos;
    last->second.pos = pos;
    TweenRef& running = _tweenDic[id];
    if (from == pos) {
        // Rebuilds that leave the target where it was (a forced refresh runs one
        // every frame) must not restart the glide under way.
        if (!running) SetChildAlongAxis(child, axis, pos, size, scaleFactor);
        return;
    }
    if (running) running->Kill();
    Ref<RectTransform> rect(child);
    Tween& t = Tweens::To([from] { return from; },
                          [rect, size, scaleFactor](float y) {
                              if (RectTransform* r = rect.get())
                                  SetChildAlongAxis(r, 1, y, size, scaleFactor);
                          },
                          pos, AnimateTime);
    t.SetEase(ease).SetTarget(child);
    running = t;
}

std::unique_ptr<Component> VerticalAnimateLayout::Clone() const {
    auto g = std::make_unique<VerticalAnimateLayout>();
    g->CopyLineGroup(*this);
    g->AnimateTime = AnimateTime;
    g->ease = ease;
    g->refreshTotalTime = refreshTotalTime;
    return g;
}
