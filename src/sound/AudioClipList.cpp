#include "sound/AudioClipList.h"

using platform::AudioClip;

void AudioClipList::LoadSoundList(const std::vector<std::string>& keys) {
    const std::vector<std::string> list = keys;  // may be keys_ itself
    for (const std::string& key : list) {
        keys_.push_back(key);
        size_t at = SoundList.size();
        SoundList.emplace_back();
        ++pending_;
        auto& hold = holds_.emplace_back(std::make_unique<SoundAsset>());
        hold->Load(key, [this, at](AudioClip* clip) {
            --pending_;
            SoundList[at] = clip;
        });
    }
}

std::unique_ptr<platform::Component> AudioClipList::Clone() const {
    auto c = std::make_unique<AudioClipList>();
    c->LoadSoundList(keys_);
    return c;
}

AudioClip* AudioClipList::GetSoundClip(const std::string& name) {
    if (_soundDic.empty()) {
        // Clips that are already in memory arrive before the others; a map
        // made now would miss the rest for good.
        if (IsLoading()) {
            for (auto& clip : SoundList)
                if (clip && clip->name() == name) return clip.get();
            return nullptr;
        }
        for (auto& clip : SoundList)
            if (clip) _soundDic.try_emplace(clip->name(), clip);  // the first of a name wins
    }
    auto it = _soundDic.find(name);
    return it == _soundDic.end() ? nullptr : it->second.get();
}

// Also on destruction: a template that fails to build frees its objects
// without waking them.
void AudioClipList::ReleaseClips() {
    for (auto& hold : holds_) hold->Release();
    holds_.clear();
    pending_ = 0;
}
