#pragma once
#include <memory>

#include "platform/engine/Component.h"

namespace platform {

// A particle emitter. Nothing is drawn headless: it keeps whether it plays.
// Play and Stop reach the systems on the objects below it too, unless told
// otherwise.
class ParticleSystem : public Component {
  public:
    bool isPlaying() const { return playing_; }
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);

    // A clone starts stopped.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystem>(); }

  private:
    void SetPlaying(bool on, bool withChildren);

    bool playing_ = false;
};

}  // namespace platform
