/*
 * Draws a filled rectangle with a hole cut out and lets pointer hits through where the hole is. A
 * target's world corners are turned into the mask's local space, and SetTarget stores them, moves
 * the `hole` rectangle to match and requests a redraw. The mesh is built from the stored corners
 * while Raycast tests the `hole` rectangle, so the two have to change together. Update repeats
 * this every frame while a target is set.
 */
#include "ui/HoleMask.h"

#include <cmath>

#include "framework/Global.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/RemapRef.h"

using namespace platform;

void HoleMask::HoleFor(RectTransform* targetRect, bool isTop, bool follow) {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // Set before placing, since LocHoleToTarget picks the camera by it.
    isTargetOnTopUi = isTop;
    if (follow) {
        target = targetRect;
    } else {
        target = nullptr;
        LocHoleToTarget(targetRect);
    }
}

void HoleMask::StopHole() {
    target = nullptr;
    gameObject()->SetActive(false);
}

void HoleMask::Update() {
    if (target) LocHoleToTarget(target.get());
}

void HoleMask::LocHoleToTarget(RectTransform* targetRect) {
    Global* global = Global::Instance();
    if (!global || !targetRect) return;
    auto corners = targetRect->GetWorldCorners();
    // The way out to the screen uses the camera chosen for the target, the way back the top UI
    // camera; screen space is what the two have in common.
    const Camera* seen = isTargetOnTopUi ? global->TopUiCamera.get() : global->UiCamera.get();
    Vector2 bl = RectTransformUtility::WorldToScreenPoint(seen, corners[0]);
    Vector2 tr = RectTransformUtility::WorldToScreenPoint(seen, corners[2]);
    Vector2 min, max;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), bl, global->TopUiCamera.get(), min);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), tr, global->TopUiCamera.get(), max);
    SetTarget(min.x, min.y, max.x, max.y);
}

void HoleMask::SetTarget(float minX, float minY, float maxX, float maxY) {
    Vector2 min{minX, minY}, max{maxX, maxY};
    // A target at rest costs no mesh rebuild: unchanged corners return here.
    if (min == _targetMin && max == _targetMax) return;
    _targetMin = min;
    _targetMax = max;
    if (hole) {
        // Corners (-50, -20) and (150, 80) give centre (50, 30) and size 200 x 100.
        hole->set_anchoredPosition({(minX + maxX) / 2, (minY + maxY) / 2});
        hole->set_sizeDelta({std::fabs(maxX - minX), std::fabs(maxY - minY)});
    }
    SetAllDirty();
}

void HoleMask::OnPopulateMesh(VertexHelper& vh) {
    if (_targetMin == Vector2{} && _targetMax == Vector2{}) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    Rect r = rectTransform()->rect();
    Vector2 p = rectTransform()->pivot();
    float w = r.width, h = r.height;
    Color c = color();
    auto add = [&](float x, float y) { vh.AddVert({x, y, 0}, c, {}); };
    // The outer corners, then the hole's, each from top-left clockwise.
    add(-w * p.x, (1 - p.y) * h);
    add((1 - p.x) * w, (1 - p.y) * h);
    add((1 - p.x) * w, -p.y * h);
    add(-w * p.x, -p.y * h);
    add(_targetMin.x, _targetMax.y);
    add(_targetMax.x, _targetMax.y);
    add(_targetMax.x, _targetMin.y);
    add(_targetMin.x, _targetMin.y);
    // Each side is a band of two triangles between an outer edge and the hole's edge; side 0 gives
    // (4, 0, 1) and (4, 1, 5), and the modulo closes side 3 back to corners 0 and 4.
    for (int side = 0; side < 4; ++side) {
        int inner = 4 + side, nextInner = 4 + (side + 1) % 4, outer = side, nextOuter = (side + 1) % 4;
        vh.AddTriangle(inner, outer, nextOuter);
        vh.AddTriangle(inner, nextOuter, nextInner);
    }
}

bool HoleMask::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!hole) return true;
    return !RectTransformUtility::RectangleContainsScreenPoint(hole.get(), screenPoint, eventCamera);
}

std::unique_ptr<Component> HoleMask::Clone() const {
    auto c = std::make_unique<HoleMask>();
    c->CopyGraphic(*this);
    c->hole = hole;
    c->target = target;
    c->isTargetOnTopUi = isTargetOnTopUi;
    c->_targetMin = _targetMin;
    c->_targetMax = _targetMax;
    return c;
}

void HoleMask::RemapReferences(const ReferenceMap& map) {
    Graphic::RemapReferences(map);
    RemapRef(hole, map);
    RemapRef(target, map);
}
