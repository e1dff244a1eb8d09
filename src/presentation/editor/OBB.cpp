/*
 * Runs a separating axis test on two rectangles that may be turned. Overlaps takes the world
 * corners of both, derives two edge directions from each, and has ProjectionIsNotIntersect project
 * both boxes on each of the four axes; a gap on one axis is enough to keep them apart.
 * mDebugInternalAxisIndex counts the axes within one Overlaps call, so that the log can pick one.
 */
#include "presentation/editor/OBB.h"

#include <algorithm>

#include "framework/EzDebug.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

using platform::Vector2;

namespace {

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// A degenerate edge gives the zero axis, which never separates.
Vector2 Normalized(Vector2 v) {
    float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector2{};
}

struct Interval {
    float min, max;
};

// The range starts from the first corner, not from 0: a box lying wholly at positive values would
// otherwise get a false minimum of 0.
Interval Project(const std::array<Vector2, 4>& corners, Vector2 axis) {
    Interval r{Dot(corners[0], axis), Dot(corners[0], axis)};
    for (size_t i = 1; i < corners.size(); ++i) {
        float s = Dot(corners[i], axis);
        r.min = std::min(r.min, s);
        r.max = std::max(r.max, s);
    }
    return r;
}

bool Within(float v, Interval i) {
    return v >= i.min && v <= i.max;
}

}  // namespace

Vector2 OBB::size() const {
    // Without a rect transform the size is zero and the box shrinks to a point at the object's
    // origin.
    auto* rect = dynamic_cast<platform::RectTransform*>(transform());
    return rect ? rect->sizeDelta() : Vector2{};
}

std::array<Vector2, 4> OBB::Corners() const {
    // A 100 x 60 card starts from (-50, -30); TransformPoint then applies rotation and scale, so
    // the corners come out as placed.
    Vector2 h = size() / 2;
    const platform::Transform* t = transform();
    auto world = [t](float x, float y) { return Vector2(t->TransformPoint({x, y, 0})); };
    return {world(-h.x, -h.y), world(h.x, -h.y), world(h.x, h.y), world(-h.x, h.y)};
}

bool OBB::Overlaps(const OBB& other) {
    auto a = Corners(), b = other.Corners();
    Vector2 axes[] = {Normalized(a[1] - a[0]), Normalized(a[3] - a[0]), Normalized(b[1] - b[0]),
                      Normalized(b[3] - b[0])};
    mDebugInternalAxisIndex = 0;
    // In the loop below the call stands left of the ||, because the other order would skip it once
    // an axis has separated the boxes.
    bool separated = false;
    // Every axis is tested, so that each can be diagnosed.
    for (Vector2 axis : axes) separated = ProjectionIsNotIntersect(*this, other, axis) || separated;
    return !separated;
}

bool OBB::ProjectionIsNotIntersect(const OBB& x, const OBB& y, Vector2 axis) {
    Interval xi = Project(x.Corners(), axis), yi = Project(y.Corners(), axis);
    // The ends of both boxes have to be tried: with x at 2 to 3 inside y at 0 to 5, neither end of
    // y lies within x, and only c3 and c4 are true.
    bool c1 = Within(yi.min, xi), c2 = Within(yi.max, xi), c3 = Within(xi.min, yi), c4 = Within(xi.max, yi);
    if (enableDebug) {
        if (debug_axisIndex == mDebugInternalAxisIndex) {
            int frame = platform::Time::frameCount();
            EzDebug::Log("{0}{1} frame count: {2}", "(yMin >= xMin && yMin <= xMax): ", c1, frame);
            EzDebug::Log("{0}{1} frame count: {2}", "(yMax >= xMin && yMax <= xMax): ", c2, frame);
            EzDebug::Log("{0}{1} frame count: {2}", "(xMin >= yMin && xMin <= yMax): ", c3, frame);
            EzDebug::Log("{0}{1} frame count: {2}", "(xMax >= yMin && xMax <= yMax): ", c4, frame);
        }
        ++mDebugInternalAxisIndex;
    }
    return !(c1 || c2 || c3 || c4);
}

std::unique_ptr<platform::Component> OBB::Clone() const {
    auto c = std::make_unique<OBB>();
    c->enableDebug = enableDebug;
    c->debug_axisIndex = debug_axisIndex;
    c->gizmosColor = gizmosColor;
    return c;
}
