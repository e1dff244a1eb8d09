#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace platform {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };
// What a clip does at its end: Default and Once stop and rewind, Loop wraps round.
enum class WrapMode { Default = 0, Once = 1, Loop = 2 };

// The play state of one named clip. Headless clips have no curves, only a
// length; the state's time advances with scaled frame time while it plays.
class AnimationState {
public:
    AnimationState(std::string name, float length, WrapMode wrapMode)
        : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool enabled() const { return enabled_; }
    float time() const { return time_; }
    void set_time(float t) { time_ = t; }
    // Time as a fraction of the length (0 for a clip without length).
    float normalizedTime() const { return length_ > 0 ? time_ / length_ : 0; }
    void set_normalizedTime(float t) { time_ = t * length_; }
    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }
    float weight() const { return weight_; }
    void set_weight(float w) { weight_ = w; }
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode m) { wrapMode_ = m; }

private:
    friend class Animation;
    std::string name_;
    float length_;
    WrapMode wrapMode_;
    bool enabled_ = false;
    float time_ = 0, speed_ = 1, weight_ = 0;
    int layer_ = 0;
    float fadeTo_ = 1, fadeRate_ = 0;  // weight target and change per second; 0: no fade
};

// The legacy clip player of an object: named clips played, stopped, faded and
// queued by name; Sample records the poses it would apply.
class Animation : public Behaviour {
public:
    // A pose Sample applied: a clip at a normalised time with its weight.
    struct Pose {
        std::string clip;
        float normalizedTime;
        float weight;
        bool operator==(const Pose&) const = default;
    };

    // Adds a clip, or replaces the one of that name (its state starts over).
    AnimationState* AddClip(std::string name, float length, WrapMode wrapMode = WrapMode::Default);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // The state of a clip by name; null when there is none.
    AnimationState* GetState(std::string_view name) const;
    // The states in the order their clips were added.
    std::vector<AnimationState*> states() const;

    // Starts the clip from its current time (stopping others as the mode
    // says); false when there is no such clip.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the clip in over fadeLength seconds and the others (as the mode says) out.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Plays the clip from its start once the others have finished, or now;
    // null when there is no such clip.
    AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                    QueueMode queue = QueueMode::CompleteOthers,
                                    PlayMode mode = PlayMode::StopSameLayer);
    // Stops and rewinds every clip, or one; queued clips are dropped.
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Applies the playing clips at their current times now.
    void Sample();
    const std::vector<Pose>& lastSample() const { return lastSample_; }
    int sampleCount() const { return sampleCount_; }

    // Advances the playing clips by the frame's scaled time.
    void Update() override;
    // Clips and their settings are copied; a copy starts stopped.
    std::unique_ptr<Component> Clone() const override;

private:
    struct Queued {
        std::string name;
        float fadeLength;  // < 0: play without a fade
        PlayMode mode;
    };
    void StopOthers(const AnimationState& keep, PlayMode mode, float fadeLength);
    void StartState(AnimationState& s, float fadeLength, PlayMode mode);
    static void Halt(AnimationState& s);
    static void Advance(AnimationState& s, float dt);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::deque<Queued> queue_;
    std::vector<Pose> lastSample_;
    int sampleCount_ = 0;
};

}  // namespace platform
