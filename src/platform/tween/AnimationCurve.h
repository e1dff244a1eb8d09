#pragma once
#include <vector>

namespace platform {

// One key of a curve: a value at a time, with the slopes on either side.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

// A curve through keys, cubic between neighbours (an infinite tangent holds the
// left value until the next key) and flat beyond the first and last keys.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time here
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // 0 without keys.
    float Evaluate(float time) const;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
