#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "assets/SoundAsset.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Behaviour.h"

// One pooled sound player: plays a clip given to it or loaded by key on the
// audio source of its object, and goes back to its pool when a non-looping
// clip has played to its end (unless it is recycled by hand).
class SoundPlayer : public platform::Behaviour {
public:
    // The audio source of the object; null when it has none.
    platform::AudioSource* source();
    bool Mute();
    void SetMute(bool mute);
    void SetVolume(float volume);
    platform::Transform* Parent();
    // Reparents keeping the world position, then moves onto the parent.
    void SetParent(platform::Transform* parent);
    platform::Transform* Trans();
    platform::GameObject* Go();
    bool manualRecycle() const { return manualRecycle_; }
    void set_manualRecycle(bool on) { manualRecycle_ = on; }
    int soundTag() const { return soundTag_; }
    void set_soundTag(int tag) { soundTag_ = tag; }
    // Called when a non-looping clip has played to its end.
    const std::function<void()>& onSoundPlayOver() const { return onSoundPlayOver_; }
    void set_onSoundPlayOver(std::function<void()> callback) { onSoundPlayOver_ = std::move(callback); }

    // Plays the clip of an asset key once it has loaded (silent when it fails).
    void PlayBgm(const std::string& key, bool loop, bool isPlaying);
    void PlaySoundClip(platform::AudioClip* clip, bool loop, bool isPlaying);
    void OnAssetGot(platform::AudioClip* clip);
    void PlayClip();
    // A pending end of the clip still comes.
    void Stop();
    // From the start of the clip.
    void Play();
    // Stops for good: the end of the clip is called off and the callback dropped.
    void ShutDown(bool recycle);
    // Stops and lets the clip go; with recycle, back to the pool.
    void Release(bool recycle);

    bool hasPendingEnd() const { return overCoroutine_ != 0; }

    std::unique_ptr<platform::Component> Clone() const override;
    void OnDestroy() override;

private:
    void OnPlayOver();
    void CancelPlayOver();

    platform::Ref<platform::AudioSource> source_;
    bool manualRecycle_ = false;
    int soundTag_ = 0;
    std::unique_ptr<SoundAsset> curAsset_;
    uint64_t overCoroutine_ = 0;
    bool isPlaying_ = false;
    std::function<void()> onSoundPlayOver_;
    platform::Ref<platform::Transform> trans_;
    platform::Ref<platform::GameObject> go_;
    SoundAsset::OnLoadFn cachedOnAssetLoad_;
};
