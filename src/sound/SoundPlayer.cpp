/*
 * Drives one audio source through load, play, end and recycling. Both play methods first shut down
 * the previous sound, then set the loop and `isPlaying_`, and meet in `OnAssetGot`, which starts
 * the clip if playing is still wanted. A non-looping play schedules its end as a coroutine, and
 * that end runs the callback and returns the player to the manager.
 */
#include "sound/SoundPlayer.h"

#include <exception>

#include "framework/EzDebug.h"
#include "framework/Utils.h"
#include "platform/addressables/RawAsset.h"
#include "platform/engine/GameObject.h"
#include "sound/SoundManager.h"

using platform::AudioClip;
using platform::AudioSource;
using platform::Transform;

AudioSource* SoundPlayer::source() {
    if (!source_) source_ = GetComponent<AudioSource>();
    return source_.get();
}

bool SoundPlayer::Mute() {
    AudioSource* s = source();
    return s && s->mute();
}

void SoundPlayer::SetMute(bool mute) {
    if (AudioSource* s = source()) s->set_mute(mute);
}

void SoundPlayer::SetVolume(float volume) {
    if (AudioSource* s = source()) s->set_volume(volume);
}

Transform* SoundPlayer::Parent() { return Trans()->parent(); }

void SoundPlayer::SetParent(Transform* parent) {
    Trans()->SetParent(parent, true);
    Trans()->set_localPosition({});
}

Transform* SoundPlayer::Trans() {
    if (!trans_) trans_ = transform();
    return trans_.get();
}

platform::GameObject* SoundPlayer::Go() {
    if (!go_) go_ = gameObject();
    return go_.get();
}

void SoundPlayer::PlayBgm(const std::string& key, bool loop, bool isPlaying) {
    // This also clears the play-over callback, so a callback for the new sound must be set after
    // this call.
    ShutDown(false);
    if (AudioSource* s = source()) s->set_loop(loop);
    // Set before `Load`, because `OnAssetGot` reads it when the clip arrives.
    isPlaying_ = isPlaying;
    if (!curAsset_) curAsset_ = std::make_unique<SoundAsset>();
    if (!cachedOnAssetLoad_) cachedOnAssetLoad_ = [this](AudioClip* clip) { OnAssetGot(clip); };
    curAsset_->Load(key, cachedOnAssetLoad_);
}

void SoundPlayer::PlaySoundClip(AudioClip* clip, bool loop, bool isPlaying) {
    ShutDown(false);
    if (AudioSource* s = source()) s->set_loop(loop);
    isPlaying_ = isPlaying;
    OnAssetGot(clip);
}

void SoundPlayer::OnAssetGot(AudioClip* clip) {
    if (AudioSource* s = source()) s->set_clip(clip);
    // A `Stop` during loading leaves the clip set but silent, and a later `Play` starts it.
    if (isPlaying_) PlayClip();
}

void SoundPlayer::PlayClip() {
    AudioSource* s = source();
    // `Play` may come before the clip has loaded; `isPlaying_` stays true and `OnAssetGot` starts
    // the sound then.
    if (!s || !s->clip()) return;
    s->Play();
    if (s->loop()) return;
    // One end per play: an end left over from before a Stop would otherwise
    // recycle the player in the middle of this play, and again later.
    CancelPlayOver();
    overCoroutine_ = StartCoroutine(Utils::DelayAction(s->clip()->length(), [this] { OnPlayOver(); }, false));
}

void SoundPlayer::OnPlayOver() {
    // Cleared first, so a callback that shuts the player down does not try to stop the coroutine
    // it is running in.
    overCoroutine_ = 0;
    // Called through a copy, since the callback may call `ShutDown`, which clears the member while
    // it runs.
    if (auto callback = onSoundPlayOver_) {
        try {
            callback();
        } catch (const std::exception& e) {
            EzDebug::LogException(e);
        }
    }
    if (!manualRecycle_) Release(true);
}

void SoundPlayer::CancelPlayOver() {
    if (overCoroutine_) StopCoroutine(overCoroutine_);
    overCoroutine_ = 0;
}

void SoundPlayer::Stop() {
    if (!isPlaying_) return;
    isPlaying_ = false;
    if (AudioSource* s = source(); s && s->clip()) s->Stop();
}

void SoundPlayer::Play() {
    if (isPlaying_) return;
    isPlaying_ = true;
    PlayClip();
}

void SoundPlayer::ShutDown(bool recycle) {
    isPlaying_ = false;
    // A pending end left alive would recycle the player a second time.
    CancelPlayOver();
    onSoundPlayOver_ = nullptr;
    Release(recycle);
}

void SoundPlayer::Release(bool recycle) {
    if (AudioSource* s = source(); s && s->clip()) {
        s->Stop();
        s->set_clip(nullptr);
    }
    if (curAsset_) curAsset_->Release();
    if (!recycle) return;
    if (SoundManager* manager = SoundManager::Instance()) manager->UnusePlayer(this);
}

std::unique_ptr<platform::Component> SoundPlayer::Clone() const {
    // Cached references and playback state are left out, so the clone looks up its own object's
    // parts.
    auto p = std::make_unique<SoundPlayer>();
    p->manualRecycle_ = manualRecycle_;
    p->soundTag_ = soundTag_;
    return p;
}

void SoundPlayer::OnDestroy() {
    // The key stays loaded for good unless its handle gives it up.
    if (curAsset_) curAsset_->Release();
}
