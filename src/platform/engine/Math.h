/*
 * Plain value types for vectors, rotations, colours, rectangles and boxes. They share no state,
 * and their arithmetic operators return new values. Equality is exact, component by component,
 * with no tolerance for rounding. Bounds alone hides its fields: its corners are computed from
 * centre and extents, and moving a corner or growing the box goes through SetMinMax.
 */
#pragma once
#include <cmath>

namespace platform {

// The engine's small value types, single precision throughout.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, with z left at 0, so a Vector2 can be passed where a Vector3 is expected.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    // Explicit because it drops z.
    constexpr explicit operator Vector2() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

struct Quaternion {
    // The default is the identity rotation, not all zeros.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    Vector3 eulerAngles() const;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// The far edges are derived: x 10 and width 5 give xMax 15. A negative width puts xMax below xMin.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

// An axis-aligned box kept as centre and extents (half the size). A box
// contains the points on its faces.
struct Bounds {
    // A default box is the single point at the origin, not an empty box: encapsulating (4, 4, 4)
    // gives a box from (0, 0, 0) to (4, 4, 4).
    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center_(center), extents_(size * 0.5f) {}

    constexpr Vector3 center() const { return center_; }
    constexpr void set_center(Vector3 c) { center_ = c; }
    constexpr Vector3 extents() const { return extents_; }
    constexpr void set_extents(Vector3 e) { extents_ = e; }
    constexpr Vector3 size() const { return extents_ * 2.0f; }
    constexpr void set_size(Vector3 s) { extents_ = s * 0.5f; }
    constexpr Vector3 min() const { return center_ - extents_; }
    // The opposite corner stays put, so centre and size both change: on an axis from 0 to 4, a new
    // min of 2 gives centre 3 and extent 1.
    constexpr void set_min(Vector3 m) { SetMinMax(m, max()); }
    constexpr Vector3 max() const { return center_ + extents_; }
    constexpr void set_max(Vector3 m) { SetMinMax(min(), m); }
    // Expects lo at or below hi on every axis; otherwise an extent turns negative and Contains
    // rejects every point.
    constexpr void SetMinMax(Vector3 lo, Vector3 hi) {
        extents_ = (hi - lo) * 0.5f;
        center_ = lo + extents_;
    }

    // Grows the box to take in the point, or the other box.
    constexpr void Encapsulate(Vector3 p) { SetMinMax(Lower(min(), p), Upper(max(), p)); }
    // Two opposite corners are enough, since the box is aligned to the axes.
    constexpr void Encapsulate(const Bounds& o) {
        Encapsulate(o.center_ - o.extents_);
        Encapsulate(o.center_ + o.extents_);
    }
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y && lo.z <= p.z && p.z <= hi.z;
    }
    // True also when the boxes only touch.
    constexpr bool Intersects(const Bounds& o) const {
        // Boxes meet only when their ranges overlap on all three axes; one gap on any axis
        // separates them.
        Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    constexpr bool operator==(const Bounds&) const = default;

private:
    static constexpr float Less(float a, float b) { return a < b ? a : b; }
    static constexpr float More(float a, float b) { return a > b ? a : b; }
    static constexpr Vector3 Lower(Vector3 a, Vector3 b) { return {Less(a.x, b.x), Less(a.y, b.y), Less(a.z, b.z)}; }
    static constexpr Vector3 Upper(Vector3 a, Vector3 b) { return {More(a.x, b.x), More(a.y, b.y), More(a.z, b.z)}; }

    Vector3 center_, extents_;
};

}  // namespace platform
