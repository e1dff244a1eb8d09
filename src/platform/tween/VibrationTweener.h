#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace platform {

// A punch or a shake of a value about its start, ending back on the start.
// The value passes through `vibrato` points a second, with the tween's ease
// inside each step. Shakes draw their directions from the platform's shared
// random source when they start, so a seeded source repeats them.
class VibrationTweener final : public Tween {
  public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    VibrationTweener() : Tween(false) {}
    // Swings along `punch` and back, each back swing `elasticity` (0..1) as far.
    void SetupPunch(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato,
                    float elasticity);
    // Jumps to random sides within `strength` per axis; `randomness` (0..180
    // degrees) bends each jump away from straight back; fadeOut: the swings shrink.
    void SetupShake(Getter getter, Setter setter, Vector3 strength, float duration, int vibrato,
                    float randomness, bool fadeOut);
    void set_snapping(bool on) { snapping_ = on; }

  protected:
    void Startup() override;
    void RenderAt(int loop, float pos, bool callbacks) override;
    void Clear() override;

  private:
    void Setup(Getter getter, Setter setter, Vector3 amount, float duration, int vibrato);
    int StepCount() const;

    Getter getter_;
    Setter setter_;
    bool shake_ = false, fadeOut_ = true, snapping_ = false;
    Vector3 amount_, start_;
    int vibrato_ = 10;
    float elasticity_ = 1, randomness_ = 90;
    std::vector<Vector3> offsets_;  // one a step; the last is zero
};

}  // namespace platform
