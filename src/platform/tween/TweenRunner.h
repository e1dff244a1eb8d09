#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace platform {

// Advances the tween library once a frame, in the update phase. The library
// makes one on a kept-alive object when it first needs one; a host may place
// its own instead. Only the first live runner ticks.
class TweenRunner : public Behaviour {
  public:
    static constexpr const char* kObjectName = "[Tweens]";

    // Makes a runner when an engine runs and none lives.
    static void Ensure();
    static TweenRunner* Current() { return current_.get(); }

    void Awake() override;
    void Update() override;

  private:
    static inline Ref<TweenRunner> current_;
};

}  // namespace platform
