/*
 * Records scene objects as points in the origin's local space and turns them into paths for a
 * mover. AddPoint and AddRect convert positions through GetAnchorPos when called, so objects that
 * move afterwards do not change the stored points. GetPath with a mover takes either the plain
 * points or a randomised set, then parents the mover to the origin and puts it on the first one.
 * GetRandomPath draws one shared vector per path, and each point applies its own rule to it.
 */
#include "presentation/QoroTweenPathPrefab.h"

#include "framework/Global.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/RectTransformUtility.h"

using namespace platform;

namespace {

Camera* SceneMainCamera() { return Global::Instance() ? Global::Instance()->MainCamera() : nullptr; }

Vector2 Normalized(Vector2 v) {
    float m = v.magnitude();
    // {3, 4} becomes {0.6, 0.8}; a vector too short to have a usable direction becomes zero
    // instead of being divided by almost nothing.
    return m > 1e-5f ? v / m : Vector2{};
}

}  // namespace

Vector3 QoroTweenPathPrefab::PathPoint::GetRandomPoint(Vector2 commonRandomCircle, Vector2 commonRandomDir) const {
    switch (PointType) {
        case TweenPointType::Point: return GetPointRandomPoint(commonRandomCircle, commonRandomDir);
        case TweenPointType::Rect: return GetRectRandomPoint(commonRandomCircle, commonRandomDir);
    }
    return Point;
}

Vector3 QoroTweenPathPrefab::PathPoint::GetPointRandomPoint(Vector2 commonRandomCircle,
                                                            Vector2 commonRandomDir) const {
    Vector2 offset;
    // StandAlone draws its own offset in a disc. CommonDir shares the direction but draws its own
    // distance. CommonVector shares both: a circle of {0.5, 0} and a range of 40 shift the point
    // by {20, 0}. NoRandom keeps the zero offset.
    switch (RandomType) {
        case TweenPointRandomType::StandAlone: offset = Random::insideUnitCircle() * RandomRange; break;
        case TweenPointRandomType::CommonDir: offset = commonRandomDir * Random::Range(0.0f, RandomRange); break;
        case TweenPointRandomType::CommonVector: offset = commonRandomCircle * RandomRange; break;
        default: break;
    }
    return Point + Vector3(offset);
}

Vector3 QoroTweenPathPrefab::PathPoint::GetRectRandomPoint(Vector2 /*commonRandomCircle*/,
                                                           Vector2 commonRandomDir) const {
    Vector2 half = RandomRectRange / 2;
    Vector2 offset;
    if (RandomType == TweenPointRandomType::StandAlone) {
        float x = Random::Range(-half.x, half.x);
        offset = {x, Random::Range(-half.y, half.y)};
    } else if (RandomType != TweenPointRandomType::NoRandom) {
        // Every rectangle sharing the direction lands on the same relative place of its area.
        offset = {half.x * commonRandomDir.x, half.y * commonRandomDir.y};
    }
    return Point + Vector3(offset);
}

QoroTweenPathPrefab::QoroTweenPathPrefab(RectTransform* origin) : QoroTweenPathPrefab(SceneMainCamera(), origin) {}

QoroTweenPathPrefab::QoroTweenPathPrefab(Camera* camera, RectTransform* origin)
    : MainCamera(camera), OriginTran(origin) {}

RectTransform* QoroTweenPathPrefab::RectOf(Component* component) {
    if (!component || component->IsDestroyed()) return nullptr;
    if (auto* rect = dynamic_cast<RectTransform*>(component)) return rect;
    return dynamic_cast<RectTransform*>(component->transform());
}

// If the camera or the origin is missing, GetAnchorPos logs and yields (0, 0); AddPoint and
// AddRect still append that point and return true.
Vector3 QoroTweenPathPrefab::PositionOf(const RectTransform* rect) const {
    Vector2 p = GetAnchorPos(SceneMainCamera(), OriginTran.get(), rect);
    return {p.x, p.y, 0};
}

bool QoroTweenPathPrefab::AddPoint(Component* component, float randomRange, TweenPointRandomType randomType) {
    RectTransform* rect = RectOf(component);
    if (!rect) return false;
    Points.push_back({TweenPointType::Point, PositionOf(rect), randomType, randomRange, {}});
    return true;
}

bool QoroTweenPathPrefab::AddRect(Component* component, TweenPointRandomType randomType) {
    RectTransform* rect = RectOf(component);
    if (!rect) return false;
    // The size is copied now, so resizing the rectangle later does not change the stored area.
    Points.push_back({TweenPointType::Rect, PositionOf(rect), randomType, 0, rect->sizeDelta()});
    return true;
}

std::unique_ptr<QoroTweenPath> QoroTweenPathPrefab::GetPath(Component* mover, bool isRandom) {
    // Rejecting empty Points here is what makes the front() calls below valid.
    if (!mover || mover->IsDestroyed() || Points.empty() || !OriginTran) return nullptr;
    auto* rect = dynamic_cast<RectTransform*>(mover->transform());
    if (!rect) return nullptr;
    auto path = std::make_unique<QoroTweenPath>();
    path->Path = isRandom ? GetRandomPath() : GetPath();
    // Parent first: the anchored position set next is relative to the parent, and it replaces the
    // position that reparenting preserved.
    rect->SetParent(OriginTran.get(), true);
    rect->set_anchoredPosition({path->Path.front().x, path->Path.front().y});
    path->MoveTran = rect;
    return path;
}

std::vector<Vector3> QoroTweenPathPrefab::GetPath() const {
    std::vector<Vector3> out;
    out.reserve(Points.size());
    for (const PathPoint& p : Points) out.push_back(p.Point);
    return out;
}

std::vector<Vector3> QoroTweenPathPrefab::GetRandomPath() const {
    // One draw serves the whole path, so points with a shared rule shift together. A new call
    // gives a new path.
    Vector2 circle = Random::insideUnitCircle();
    Vector2 dir = Normalized(circle);
    std::vector<Vector3> out;
    out.reserve(Points.size());
    for (const PathPoint& p : Points) out.push_back(p.GetRandomPoint(circle, dir));
    return out;
}

Vector2 QoroTweenPathPrefab::GetAnchorPos(const Camera* camera, const RectTransform* parent,
                                          const RectTransform* worldTran) {
    if (!camera || !parent || !worldTran) {
        Debug::LogError("GetAnchorPos error");
        return {};
    }
    // Going through the screen drops depth: an object nearer or further than the origin maps to
    // where it appears over the origin's plane.
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, worldTran->position());
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, camera, local);
    return local;
}
