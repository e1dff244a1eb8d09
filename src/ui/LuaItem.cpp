/*
 * Gives scripts one object through which to move, turn, order and fill a template instance. Init
 * caches the injector and transforms once, from Awake or the first Inject or GetRect. The other
 * transform calls use the cached pointer directly, so Init must have run before them. World
 * rotations are worked out here from the local rotations up the parent chain.
 */
#include "ui/LuaItem.h"

#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"

using namespace platform;

namespace {

// Applies b first and then a, so swapping the arguments changes the result.
Quaternion Mul(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion Inverse(Quaternion q) {
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // A quaternion of length zero has no inverse; the default value avoids dividing by zero.
    if (n <= 0) return {};
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion WorldRotation(const Transform* t) {
    Quaternion q = t->localRotation();
    // Each parent is multiplied on the left, which leaves the root's rotation outermost.
    for (Transform* p = t->parent(); p; p = p->parent()) q = Mul(p->localRotation(), q);
    return q;
}

Quaternion AngleAxis(float deg, Vector3 axis) {
    float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (len <= 0) return {};
    // Half the angle in radians: 90 degrees give pi / 4. Dividing the sine by the length lets
    // callers pass an axis of any length, so (0, 0, 2) turns like (0, 0, 1).
    float half = deg * std::numbers::pi_v<float> / 360.0f;
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

}  // namespace

void LuaItem::Init() {
    if (_init) return;
    _data = GetComponent<LuaInjector>();
    _tran = transform();
    // Null on a plain transform; the anchor setters then do nothing and GetAnchorPos returns the
    // default vector.
    _rectTran = dynamic_cast<RectTransform*>(_tran);
    _init = true;
}

void LuaItem::Inject(IScriptTable& t) {
    Init();
    if (_data) _data->Inject(t);
}

RectTransform* LuaItem::GetRect() {
    Init();
    return _rectTran;
}

void LuaItem::SetName(const std::string& name) { gameObject()->set_name(name); }
void LuaItem::SetActive(bool active) { gameObject()->SetActive(active); }
void LuaItem::SetParent(Transform* parent, bool worldPosStay) { _tran->SetParent(parent, worldPosStay); }

Vector2 LuaItem::GetAnchorPos() const { return _rectTran ? _rectTran->anchoredPosition() : Vector2{}; }

void LuaItem::SetAnchorPos(float x, float y) {
    if (_rectTran) _rectTran->set_anchoredPosition({x, y});
}

void LuaItem::SetAnchorPosX(float x) { SetAnchorPos(x, GetAnchorPos().y); }
void LuaItem::SetAnchorPosY(float y) { SetAnchorPos(GetAnchorPos().x, y); }

Canvas* LuaItem::OwnCanvas() {
    // An empty result is looked up again on the next call, so a canvas added later is still found.
    if (!_canvas.get()) _canvas = Ref<Canvas>(GetComponent<Canvas>());
    return _canvas.get();
}

void LuaItem::SetSortLayer(int order) {
    Canvas* c = OwnCanvas();
    if (c && c->sortingOrder() != order) c->set_sortingOrder(order);
}

int LuaItem::GetSortLayer() {
    Canvas* c = OwnCanvas();
    // An item without a canvas reads the same as one with sorting order 0.
    return c ? c->sortingOrder() : 0;
}

void LuaItem::SetAsLastSibling() { _tran->SetAsLastSibling(); }
void LuaItem::SetAsFirstSibling() { _tran->SetAsFirstSibling(); }
void LuaItem::SetSiblingIndex(int index) { _tran->SetSiblingIndex(index); }
int LuaItem::GetSiblingIndex() const { return _rectTran ? _rectTran->GetSiblingIndex() : _tran->GetSiblingIndex(); }

// Both branches set z to 0, whatever depth the item had.
void LuaItem::SetPos(float x, float y, bool local) {
    if (local)
        _tran->set_localPosition({x, y, 0});
    else
        _tran->set_position({x, y, 0});
}

Vector3 LuaItem::GetPos(bool local) const { return local ? _tran->localPosition() : _tran->position(); }

void LuaItem::GetPosition(bool local, float& x, float& y, float& z) const {
    Vector3 p = GetPos(local);
    x = p.x;
    y = p.y;
    z = p.z;
}

void LuaItem::SetWorldRotation(Quaternion q) {
    Transform* p = _tran->parent();
    // Solves parent * local = q for local: under a parent turned 30 degrees about z, a world angle
    // of 90 needs a local angle of 60.
    _tran->set_localRotation(p ? Mul(Inverse(WorldRotation(p)), q) : q);
}

void LuaItem::SetRot(float x, float y, float z, bool local) {
    if (local)
        SetWorldRotation(Quaternion::Euler(x, y, z));
    else
        _tran->set_localRotation(Quaternion::Euler(x, y, z));
}

void LuaItem::SetRotationZ(float z) { SetWorldRotation(Quaternion::Euler(0, 0, z)); }

void LuaItem::Rotate(Vector3 axis, float angle) {
    // Multiplying on the right turns about the axis as seen in the item's own rotated space.
    _tran->set_localRotation(Mul(_tran->localRotation(), AngleAxis(angle, axis)));
}

void LuaItem::SetScale(float s) { _tran->set_localScale({s, s, s}); }

std::unique_ptr<Component> LuaItem::Clone() const {
    auto c = std::make_unique<LuaItem>();
    // The rest keeps its defaults; with _init false the copy runs its own Init.
    c->Index = Index;
    return c;
}
