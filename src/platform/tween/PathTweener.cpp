/*
 * Moves a position along straight or Catmull-Rom segments by distance travelled. Startup builds
 * the points and a table of running lengths, PointAt finds a distance in that table and has Curve
 * compute the position, and RenderAt feeds PointAt eased progress. PointAt and RenderAt rely on
 * the points and lengths that Startup leaves behind.
 */
#include "platform/tween/PathTweener.h"

#include <algorithm>

namespace platform {

void PathTweener::Setup(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration,
                        PathType type, int resolution) {
    getter_ = std::move(getter);
    setter_ = std::move(setter);
    waypoints_ = std::move(waypoints);
    duration_ = std::max(0.0f, duration);
    type_ = type;
    resolution_ = std::max(1, resolution);
}

// Needs a point after `segment`. On a curve u = 0 gives exactly p1 and u = 1 exactly p2, so
// neighbouring segments meet without a gap.
Vector3 PathTweener::Curve(int segment, float u) const {
    const Vector3& p1 = points_[segment];
    const Vector3& p2 = points_[segment + 1];
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
    int last = static_cast<int>(points_.size()) - 1;
    // Past either end the path goes on straight, mirrored about the end point.
    Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2 - p2;
    Vector3 p3 = segment + 2 <= last ? points_[segment + 2] : p2 * 2 - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

void PathTweener::Startup() {
    Vector3 start = getter_();
    points_.clear();
    points_.push_back(start);
    // Relative waypoints are offsets from the start, not from one another: from x = 1, offsets 1
    // and 2 give 2 and 3.
    for (Vector3 p : waypoints_) points_.push_back(relative_ ? start + p : p);
    int samples = type_ == PathType::Linear ? 1 : resolution_;
    lengths_.clear();
    length_ = 0;
    for (size_t s = 0; s + 1 < points_.size(); ++s) {
        Vector3 prev = points_[s];
        for (int i = 1; i <= samples; ++i) {
            Vector3 p = Curve(static_cast<int>(s), static_cast<float>(i) / static_cast<float>(samples));
            length_ += (p - prev).magnitude();
            lengths_.push_back(length_);
            prev = p;
        }
    }
    // The duration held a speed until now: 10 units at 4 per second take 2.5 seconds.
    if (speedBased_) duration_ = duration_ > 0 ? length_ / duration_ : 0;
}

Vector3 PathTweener::PointAt(float share) const {
    if (points_.empty()) return {};
    // Without waypoints, or with all points in one place, there is no length to divide by.
    if (lengths_.empty() || length_ <= 0) return points_.back();
    // The clamp keeps an overshooting ease from running off the path.
    float d = std::clamp(share, 0.0f, 1.0f) * length_;
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), d);
    int i = std::min(static_cast<int>(it - lengths_.begin()), static_cast<int>(lengths_.size()) - 1);
    float before = i > 0 ? lengths_[i - 1] : 0, span = lengths_[i] - before;
    float f = span > 0 ? (d - before) / span : 1;
    int samples = type_ == PathType::Linear ? 1 : resolution_;
    // With 10 samples per segment, i = 13 and f = 0.5 give segment 1 and u = 0.35.
    int segment = i / samples;
    float u = (static_cast<float>(i % samples) + f) / static_cast<float>(samples);
    return Curve(segment, u);
}

void PathTweener::RenderAt(int loop, float pos, bool) {
    int inc;
    float t = Progress(loop, pos, inc);
    Vector3 p = PointAt(Eased(t));
    // Each finished incremental loop shifts the whole path by the distance from its first point to
    // its last.
    if (inc > 0) p = p + (points_.back() - points_.front()) * static_cast<float>(inc);
    setter_(p);
}

void PathTweener::Clear() {
    Tween::Clear();
    getter_ = nullptr;
    setter_ = nullptr;
    waypoints_.clear();
    points_.clear();
    lengths_.clear();
    type_ = PathType::Linear;
    resolution_ = 10;
    length_ = 0;
}

}  // namespace platform
