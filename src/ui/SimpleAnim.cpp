/*
 * Wraps the object's clip player so that clips are played, queued, cross-faded or posed by name.
 * Clip lookups go through State, which gives null when there is no player, the name is empty or no
 * state is found. There is a single pending callback: PlayAnim stores it, WatchEnd or OnDisable
 * calls it, and the stop methods drop it. _tempAnimName likewise holds the one clip whose first
 * pose is shown again on disable.
 */
#include "ui/SimpleAnim.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/EzDebug.h"
#include "platform/engine/GameObject.h"

using namespace platform;

Animation* SimpleAnim::Animation() {
    if (_animation) return _animation.get();
    platform::Animation* anim = GetComponent<platform::Animation>();
    _animation = anim;
    // Layers are applied only when the player is looked up, so a later change to LayerSettings
    // does not reach it; SetAnimLayer does.
    if (anim)
        for (const AnimationLayer& l : LayerSettings)
            if (AnimationState* s = anim->GetState(l.ClipName)) s->set_layer(l.Layer);
    return anim;
}

AnimationState* SimpleAnim::State(std::string_view name) {
    platform::Animation* anim = Animation();
    if (!anim || name.empty()) return nullptr;
    return anim->GetState(name);
}

// Needs _animation to be set already, as it is after State or Animation gave a result. The clip
// plays just long enough for Sample to apply its pose at time 0.
void SimpleAnim::ShowFirstFrame(AnimationState& s) {
    s.set_time(0);
    _animation->Play(s.name());
    _animation->Sample();
    _animation->Stop();
}

float SimpleAnim::PlayAnim(const std::string& animName, bool returnFirstSample, Callback cb, float animSpeed) {
    if (!isActiveAndEnabled() || !Animation()) {
        EzDebug::LogError("Simple Anim PlayAnim Error animation component is null");
        if (cb) cb();
        return 0;
    }
    AnimationState* s = State(animName);
    if (!s) {
        EzDebug::LogError("Simple Anim PlayAnim Error animState {0} is null", animName);
        if (cb) cb();
        return 0;
    }
    if (returnFirstSample) _tempAnimName = animName;
    // Backward play has to begin at the end: a 2 second clip at speed -0.5 starts at 2, and the
    // method returns 2 / 0.5 = 4.
    s->set_time(animSpeed < 0 ? s->length() : 0);
    s->set_speed(animSpeed);
    // Read before the move below, after which cb tells nothing. Storing the new callback, even an
    // empty one, drops an earlier one uncalled.
    bool watch = static_cast<bool>(cb);
    _callBack = std::move(cb);
    _animation->Play(animName);
    // The watcher waits for the whole player, so another clip still playing delays the callback
    // past the returned time.
    if (watch) StartCoroutine(WatchEnd());
    if (animSpeed == 0) return std::numeric_limits<float>::infinity();
    return s->length() / std::fabs(animSpeed);
}

Routine SimpleAnim::WatchEnd() {
    while (_animation && _animation->isPlaying()) co_await NextFrame{};
    // A later PlayAnim may have replaced the callback; StopAllAnim clears it.
    Callback cb = std::move(_callBack);
    // A moved-from std::function may still hold something, so it is emptied by hand. Doing that
    // before the call lets the callback start another PlayAnim and keep the callback given there.
    _callBack = nullptr;
    if (cb) cb();
}

void SimpleAnim::SampleAnim(const std::string& clipName, float normalizedTime) {
    AnimationState* s = State(clipName);
    if (!s) return;
    // Times outside the clip show its nearest end: 1.5 becomes 1, the last pose.
    s->set_normalizedTime(std::clamp(normalizedTime, 0.0f, 1.0f));
    _animation->Play(clipName);
    _animation->Sample();
    _animation->Stop();
}

void SimpleAnim::SampleAnimFirst(const std::string& clipName) {
    if (AnimationState* s = State(clipName)) ShowFirstFrame(*s);
}

bool SimpleAnim::IsPlaying(const std::string& name) {
    platform::Animation* anim = Animation();
    return anim && anim->IsPlaying(name);
}

bool SimpleAnim::SetAnimLayer(const std::string& animName, int layer) {
    AnimationState* s = State(animName);
    if (!s) return false;
    s->set_layer(layer);
    return true;
}

float SimpleAnim::GetAnimLength(const std::string& clipName) {
    AnimationState* s = State(clipName);
    return s ? s->length() : 0;
}

// The returned length is the clip's own and leaves out the wait for clips queued ahead of it.
float SimpleAnim::PlayQueue(const std::string& animName, QueueMode queueMode) {
    AnimationState* s = State(animName);
    if (!s) return 0;
    _animation->PlayQueued(animName, queueMode);
    return s->length();
}

float SimpleAnim::CrossFadeAnim(const std::string& animName, float fadeLength, PlayMode mode) {
    AnimationState* s = State(animName);
    if (!s) return 0;
    _animation->CrossFade(animName, fadeLength, mode);
    return s->length();
}

float SimpleAnim::CrossFadeQueue(const std::string& animName, float fadeLength, QueueMode queueMode, PlayMode mode) {
    AnimationState* s = State(animName);
    if (!s) return 0;
    _animation->CrossFadeQueued(animName, fadeLength, queueMode, mode);
    return s->length();
}

void SimpleAnim::StopAllAnim() {
    platform::Animation* anim = Animation();
    if (anim && anim->isPlaying()) anim->Stop();
    _callBack = nullptr;
    _tempAnimName.clear();
}

void SimpleAnim::StopAnimAndReturnFirstSample() {
    platform::Animation* anim = Animation();
    if (anim && anim->isPlaying()) {
        for (AnimationState* s : anim->states())
            if (anim->IsPlaying(s->name())) ShowFirstFrame(*s);
        anim->Stop();
    }
    _callBack = nullptr;
    _tempAnimName.clear();
}

// The pointer leads into Curves, so changing that vector can leave it dangling. The first of
// several equal names wins.
const AnimationCurve* SimpleAnim::GetAnimationCurve(std::string_view name) const {
    for (const TweenAnimCurve& c : Curves)
        if (c.Name == name) return &c.Curve;
    return nullptr;
}

void SimpleAnim::OnEnable() { _tempAnimName.clear(); }

// Disabling counts as the end of a play: the pending callback runs here, so a caller waiting for
// it can go on.
void SimpleAnim::OnDisable() {
    if (!_tempAnimName.empty())
        if (AnimationState* s = State(_tempAnimName)) ShowFirstFrame(*s);
    _tempAnimName.clear();
    Callback cb = std::move(_callBack);
    _callBack = nullptr;
    if (cb) cb();
}

std::unique_ptr<Component> SimpleAnim::Clone() const {
    auto c = std::make_unique<SimpleAnim>();
    c->LayerSettings = LayerSettings;
    c->Curves = Curves;
    return c;
}
