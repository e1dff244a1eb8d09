#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/SoundAsset.h"
#include "platform/engine/Behaviour.h"

// A sound bank: the component that makes a template object a list of clips
// looked up by name (a clip's name is its asset key).
class AudioClipList : public platform::Behaviour {
public:
    // The bank's clips in order; an entry is null while its clip loads, and
    // stays null when it fails to.
    std::vector<platform::Ref<platform::AudioClip>> SoundList;

    // Appends one entry per key and loads the clips into them; the list holds
    // the clips until it is destroyed.
    void LoadSoundList(const std::vector<std::string>& keys);
    bool IsLoading() const { return pending_ > 0; }
    // Every key given to LoadSoundList, in order.
    const std::vector<std::string>& keys() const { return keys_; }

    // The first clip of that name in list order, or null.
    platform::AudioClip* GetSoundClip(const std::string& name);

    ~AudioClipList() override { ReleaseClips(); }
    void OnDestroy() override { ReleaseClips(); }
    // A copy loads the same keys: it holds its clips for as long as it lives.
    std::unique_ptr<platform::Component> Clone() const override;

private:
    void ReleaseClips();

    std::unordered_map<std::string, platform::Ref<platform::AudioClip>> _soundDic;
    std::vector<std::string> keys_;
    std::vector<std::unique_ptr<SoundAsset>> holds_;
    int pending_ = 0;
};
