#include "platform/engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace platform {

AnimationState* Animation::AddClip(std::string name, float length, WrapMode wrapMode) {
    auto state = std::make_unique<AnimationState>(name, length < 0 ? 0 : length, wrapMode);
    AnimationState* raw = state.get();
    auto it = std::find_if(states_.begin(), states_.end(), [&](auto& s) { return s->name_ == name; });
    if (it != states_.end())
        *it = std::move(state);
    else
        states_.push_back(std::move(state));
    return raw;
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](auto& s) { return s->name_ == name; });
    std::erase_if(queue_, [&](auto& q) { return q.name == name; });
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> out;
    out.reserve(states_.size());
    for (auto& s : states_) out.push_back(s.get());
    return out;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = GetState(name);
    if (!s) return false;
    StartState(*s, -1, mode);
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    if (AnimationState* s = GetState(name)) StartState(*s, fadeLength, mode);
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    return CrossFadeQueued(name, -1, queue, mode);
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue,
                                           PlayMode mode) {
    AnimationState* s = GetState(name);
    if (!s) return nullptr;
    if (queue == QueueMode::PlayNow || !isPlaying()) {
        s->time_ = 0;
        StartState(*s, fadeLength, mode);
    } else {
        queue_.push_back({std::string(name), fadeLength, mode});
    }
    return s;
}

void Animation::Stop() {
    for (auto& s : states_) Halt(*s);
    queue_.clear();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) Halt(*s);
    std::erase_if(queue_, [&](auto& q) { return q.name == name; });
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* s = GetState(name);
    return s && s->enabled_;
}

void Animation::Sample() {
    lastSample_.clear();
    for (auto& s : states_)
        if (s->enabled_) lastSample_.push_back({s->name_, s->normalizedTime(), s->weight_});
    ++sampleCount_;
}

void Animation::Update() {
    float dt = Time::deltaTime();
    for (auto& s : states_)
        if (s->enabled_) Advance(*s, dt);
    // A queued clip waiting for the others starts in the frame they are done.
    while (!queue_.empty() && !isPlaying()) {
        Queued next = std::move(queue_.front());
        queue_.pop_front();
        if (AnimationState* s = GetState(next.name)) {
            s->time_ = 0;
            StartState(*s, next.fadeLength, next.mode);
        }
    }
}

std::unique_ptr<Component> Animation::Clone() const {
    auto copy = std::make_unique<Animation>();
    for (auto& s : states_) {
        AnimationState* c = copy->AddClip(s->name_, s->length_, s->wrapMode_);
        c->speed_ = s->speed_;
        c->layer_ = s->layer_;
    }
    return copy;
}

void Animation::StopOthers(const AnimationState& keep, PlayMode mode, float fadeLength) {
    for (auto& s : states_) {
        if (s.get() == &keep || !s->enabled_) continue;
        if (mode == PlayMode::StopSameLayer && s->layer_ != keep.layer_) continue;
        if (fadeLength > 0) {
            s->fadeTo_ = 0;
            s->fadeRate_ = 1 / fadeLength;
        } else {
            Halt(*s);
        }
    }
}

// fadeLength <= 0: at full weight at once.
void Animation::StartState(AnimationState& s, float fadeLength, PlayMode mode) {
    StopOthers(s, mode, fadeLength);
    if (fadeLength > 0) {
        if (!s.enabled_) s.weight_ = 0;
        s.fadeTo_ = 1;
        s.fadeRate_ = 1 / fadeLength;
    } else {
        s.weight_ = 1;
        s.fadeRate_ = 0;
    }
    s.enabled_ = true;
}

void Animation::Halt(AnimationState& s) {
    s.enabled_ = false;
    s.time_ = 0;
    s.weight_ = 0;
    s.fadeRate_ = 0;
}

void Animation::Advance(AnimationState& s, float dt) {
    if (s.fadeRate_ > 0) {
        float step = s.fadeRate_ * dt;
        s.weight_ = s.fadeTo_ > s.weight_ ? std::min(s.fadeTo_, s.weight_ + step) : std::max(s.fadeTo_, s.weight_ - step);
        if (s.weight_ == s.fadeTo_) {
            s.fadeRate_ = 0;
            if (s.fadeTo_ == 0) {
                Halt(s);
                return;
            }
        }
    }
    s.time_ += dt * s.speed_;
    if (s.wrapMode_ == WrapMode::Loop) {
        if (s.length_ > 0) {
            s.time_ = std::fmod(s.time_, s.length_);
            if (s.time_ < 0) s.time_ += s.length_;
        }
    } else if (s.speed_ >= 0 ? s.time_ >= s.length_ : s.time_ <= 0) {
        Halt(s);
    }
}

}  // namespace platform
