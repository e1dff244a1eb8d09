#pragma once
#include <memory>

#include "platform/engine/Behaviour.h"

namespace platform {

class AudioClip;

// A player of one clip on its object. Nothing is heard headless: the source
// keeps its settings and a play position that advances with real frame time
// (scaled by the pitch) until the clip's length, where it stops or, looping,
// wraps round. Deactivating the object stops it.
class AudioSource : public Behaviour {
public:
    AudioClip* clip() const { return clip_.get(); }
    // A new clip stops the old one.
    void set_clip(AudioClip* clip);
    float volume() const { return volume_; }
    void set_volume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    float pitch() const { return pitch_; }
    void set_pitch(float p) { pitch_ = p; }
    bool loop() const { return loop_; }
    void set_loop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void set_mute(bool on) { mute_ = on; }

    // Playing and not paused; a source without a clip never plays.
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip.
    float time() const { return time_; }

    // From the start of the clip.
    void Play();
    // Back to the start, silent.
    void Stop();
    // Keeps the position for UnPause.
    void Pause();
    void UnPause();

    void Update() override;
    void OnDisable() override { Stop(); }
    // The settings are copied; a copy starts silent.
    std::unique_ptr<Component> Clone() const override;

private:
    Ref<AudioClip> clip_;
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false, mute_ = false;
    bool playing_ = false, paused_ = false;
    float time_ = 0;
};

}  // namespace platform
