#pragma once
#include <functional>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace platform {

// How a rotation tween gets from the current rotation to the given angles.
enum class RotateMode {
    Fast = 0,           // each angle by its shortest way, never beyond a half turn
    FastBeyond360 = 1,  // the angles as given, whole turns included
    WorldAxisAdd = 2,   // the angles are added about the world axes
    LocalAxisAdd = 3,   // the angles are added about the object's own axes
};

// A tween of a rotation towards Euler angles in degrees.
class RotationTweener final : public Tween {
  public:
    using Getter = std::function<Quaternion()>;
    using Setter = std::function<void(Quaternion)>;

    RotationTweener() : Tween(false) {}
    void Setup(Getter getter, Setter setter, Vector3 endEuler, float duration, RotateMode mode);

  protected:
    void Startup() override;
    void RenderAt(int loop, float pos, bool callbacks) override;
    void Clear() override;

  private:
    Getter getter_;
    Setter setter_;
    Vector3 end_, startEuler_, change_;
    Quaternion start_;
    RotateMode mode_ = RotateMode::Fast;
};

}  // namespace platform
