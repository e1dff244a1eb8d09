#include "platform/engine/AudioSource.h"

#include <cmath>

#include "platform/addressables/RawAsset.h"
#include "platform/engine/Time.h"

namespace platform {

void AudioSource::set_clip(AudioClip* clip) {
    if (clip == clip_.get()) return;
    Stop();
    clip_ = clip;
}

void AudioSource::Play() {
    time_ = 0;
    paused_ = false;
    playing_ = clip_.get() != nullptr;
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Update() {
    if (!isPlaying()) return;
    const AudioClip* c = clip_.get();
    if (!c) return Stop();  // the clip was unloaded under the source
    time_ += Time::unscaledDeltaTime() * std::abs(pitch_);
    if (time_ < c->length()) return;
    if (loop_ && c->length() > 0) time_ = std::fmod(time_, c->length());
    else Stop();
}

std::unique_ptr<Component> AudioSource::Clone() const {
    auto s = std::make_unique<AudioSource>();
    s->clip_ = clip_;
    s->volume_ = volume_;
    s->pitch_ = pitch_;
    s->loop_ = loop_;
    s->mute_ = mute_;
    return s;
}

}  // namespace platform
