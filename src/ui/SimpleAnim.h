#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/tween/AnimationCurve.h"

struct AnimationLayer {
    std::string ClipName;
    int Layer = 0;
};

struct TweenAnimCurve {
    std::string Name;
    platform::AnimationCurve Curve;
};

// Plays the clips of the clip player on its object by name, with a callback
// once nothing plays any more, and shows single poses of them.
class SimpleAnim : public platform::Behaviour {
public:
    using Callback = std::function<void()>;

    std::vector<AnimationLayer> LayerSettings;
    std::vector<TweenAnimCurve> Curves;

    // Looked up on first use; null when the object has no clip player.
    platform::Animation* Animation();

    // Returns the play time in seconds (length / |speed|); 0 when it cannot play,
    // after calling cb so that callers waiting for it go on.
    float PlayAnim(const std::string& animName, bool returnFirstSample = false, Callback cb = {},
                   float animSpeed = 1);
    void SampleAnim(const std::string& clipName, float normalizedTime);
    void SampleAnimFirst(const std::string& clipName);
    bool IsPlaying(const std::string& name);
    bool SetAnimLayer(const std::string& animName, int layer);
    float GetAnimLength(const std::string& clipName);
    float PlayQueue(const std::string& animName, platform::QueueMode queueMode = platform::QueueMode::CompleteOthers);
    float CrossFadeAnim(const std::string& animName, float fadeLength = 0.3f,
                        platform::PlayMode mode = platform::PlayMode::StopSameLayer);
    float CrossFadeQueue(const std::string& animName, float fadeLength = 0.3f,
                         platform::QueueMode queueMode = platform::QueueMode::CompleteOthers,
                         platform::PlayMode mode = platform::PlayMode::StopSameLayer);
    // Drops the pending callback without calling it.
    void StopAllAnim();
    void StopAnimAndReturnFirstSample();
    // Null when no curve has that name.
    const platform::AnimationCurve* GetAnimationCurve(std::string_view name) const;

    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<platform::Component> Clone() const override;

private:
    platform::AnimationState* State(std::string_view name);
    void ShowFirstFrame(platform::AnimationState& s);
    platform::Routine WatchEnd();

    platform::Ref<platform::Animation> _animation;
    Callback _callBack;
    std::string _tempAnimName;
};
