/*
 * Draws a frame of eight triangles between the rectangle and a hole. SetTarget stores the target
 * and size, Refresh turns them into two corners in the mask's local space, and a changed corner
 * marks the vertices dirty so that OnPopulateMesh builds the mesh anew. Two zero corners stand for
 * no hole, and then the base class draws the plain graphic.
 */
#include "presentation/QoroUIHollowOutMask.h"

#include "framework/Global.h"
#include "platform/ui/RectTransformUtility.h"

using namespace platform;

void QoroUIHollowOutMask::Awake() {
    Graphic::Awake();
    _cacheTrans = dynamic_cast<RectTransform*>(transform());
}

void QoroUIHollowOutMask::SetTarget(Transform* target, Vector3 offset, float width, float height) {
    _canRefresh = true;
    _target = target;
    _offset = offset;
    _size = {width, height, 0};
    Refresh();
}

void QoroUIHollowOutMask::Refresh() {
    if (!_canRefresh) return;
    _canRefresh = false;
    if (!_target) {
        _targetMin = _targetMax = {};
        SetVerticesDirty();
        return;
    }
    Vector3 c = TargetCenter() + _offset;
    // Half the size goes to each side: centre (100, 50) with size 40 x 20 gives the corners (80,
    // 40) and (120, 60).
    Vector3 half = _size * 0.5f;
    SetCorners(c - half, c + half);
}

Vector3 QoroUIHollowOutMask::TargetCenter() const {
    // For a target without a rect transform the centre is the mask's local origin, so the offset
    // alone places the hole.
    if (!dynamic_cast<RectTransform*>(_target.get())) return {};
    Global* global = Global::Instance();
    Camera* camera = global ? global->MainCamera() : nullptr;
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, _target->position());
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(_cacheTrans.get(), screen, camera, local);
    return {local.x, local.y, 0};
}

void QoroUIHollowOutMask::SetCorners(Vector3 min, Vector3 max) {
    if (min == _targetMin && max == _targetMax) return;
    _targetMin = min;
    _targetMax = max;
    SetVerticesDirty();
}

void QoroUIHollowOutMask::OnPopulateMesh(VertexHelper& vh) {
    if (_targetMin == Vector3{} && _targetMax == Vector3{}) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    Vector2 p = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
    float w = r.width, h = r.height;
    Color c = color();
    // Corners 0 to 3 go clockwise round the rectangle from the top left, measured from the pivot;
    // 4 to 7 go round the hole in the same order. With pivot 0.5 and width 200, x runs from -100
    // to 100.
    const Vector3 corners[8] = {
        {-w * p.x, (1 - p.y) * h},       {(1 - p.x) * w, (1 - p.y) * h}, {(1 - p.x) * w, -h * p.y},
        {-w * p.x, -h * p.y},            {_targetMin.x, _targetMax.y},   {_targetMax.x, _targetMax.y},
        {_targetMax.x, _targetMin.y},    {_targetMin.x, _targetMin.y},
    };
    for (const Vector3& v : corners) vh.AddVert(v, c, {});
    // Each pair of triangles fills one side of the frame: top, right, bottom, left.
    const int tris[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6}, {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
    for (const auto& t : tris) vh.AddTriangle(t[0], t[1], t[2]);
}

// The hole is not copied: a clone covers everything until its own SetTarget.
std::unique_ptr<Component> QoroUIHollowOutMask::Clone() const {
    auto c = std::make_unique<QoroUIHollowOutMask>();
    c->CopyGraphic(*this);
    return c;
}
