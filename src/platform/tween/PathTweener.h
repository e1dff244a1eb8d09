#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace platform {

enum class PathType {
    Linear,      // straight segments
    CatmullRom,  // a smooth curve through every waypoint
};

// A tween of a position along a path that starts at the current position and
// passes through the waypoints, at an even speed over the path's length.
class PathTweener final : public Tween {
  public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    PathTweener() : Tween(false) {}
    // resolution: samples per curved segment for measuring its length.
    void Setup(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration, PathType type,
               int resolution);
    float length() const { return length_; }
    // The point at a share of the path's length (0 start, 1 end); valid once started.
    Vector3 PointAt(float share) const;

  protected:
    void Startup() override;
    void RenderAt(int loop, float pos, bool callbacks) override;
    void Clear() override;

  private:
    Vector3 Curve(int segment, float u) const;

    Getter getter_;
    Setter setter_;
    std::vector<Vector3> waypoints_, points_;
    std::vector<float> lengths_;  // path length at the end of each sample
    PathType type_ = PathType::Linear;
    int resolution_ = 10;
    float length_ = 0;
};

}  // namespace platform
