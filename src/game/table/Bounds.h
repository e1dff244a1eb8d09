/*
 * Stores a box as centre and half-size and derives its corners on demand. Growing a box goes out
 * through the corners and back through SetMinMax, and the area it already covers stays covered, so
 * seed it with a real box before the first Encapsulate.
 */
#pragma once
#include <algorithm>

#include "platform/engine/Math.h"

namespace QoroGame {

// An axis-aligned box by centre and half-size; containment is inclusive.
struct Bounds {
    platform::Vector3 center;
    platform::Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(platform::Vector3 center_, platform::Vector3 size)
        : center(center_), extents(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f) {}

    constexpr platform::Vector3 size() const { return {extents.x * 2, extents.y * 2, extents.z * 2}; }
    constexpr platform::Vector3 min() const { return center - extents; }
    constexpr platform::Vector3 max() const { return center + extents; }

    constexpr bool Contains(platform::Vector3 p) const {
        auto lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    void SetMinMax(platform::Vector3 lo, platform::Vector3 hi) {
        // The extents must be set first because the centre is derived from them: lo 2 and hi 10
        // give extents 4 and centre 6.
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    void Encapsulate(platform::Vector3 p) {
        auto lo = min(), hi = max();
        SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                  {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    void Encapsulate(const Bounds& b) {
        // Two opposite corners are enough, as the rest of the box lies between them.
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace QoroGame
