/*
 * Picks the next entry by position: `AddSound` fills `audioList`, `LoadAllAssets` adds one asset
 * per key in the same order, and `GetNext` then answers with a clip instead of a key. `Release`
 * drops both lists and rewinds.
 */
#include "sound/SoundPlayList.h"

#include "platform/engine/Random.h"

SoundPlayList::~SoundPlayList() {
    if (holdAssets_)
        for (auto& asset : *holdAssets_) asset->Release();
}

void SoundPlayList::AddSound(std::optional<std::string> key) {
    if (key) audioList.push_back(std::move(*key));
}

void SoundPlayList::GetNext(bool random, std::optional<std::string>& key, platform::AudioClip*& clip) {
    key.reset();
    clip = nullptr;
    int count = static_cast<int>(audioList.size());
    if (count == 0) return;
    int at;
    if (random) {
        index_ = count == 1 ? 0 : platform::Random::Range(0, count);
        at = index_;
    } else {
        // With three entries, sequential calls answer 0, 1 and 2; `index_` then stays at 3 and
        // nothing more comes until it is set back.
        if (index_ < 0 || index_ >= count) return;
        at = index_++;
    }
    if (!holdAssets_) {
        key = audioList[at];
    } else if (at < static_cast<int>(holdAssets_->size())) {
        clip = (*holdAssets_)[at]->Asset();
    }
}

void SoundPlayList::LoadAllAssets() {
    if (!holdAssets_) holdAssets_ = std::make_unique<std::vector<std::unique_ptr<SoundAsset>>>();
    // Reset before the first `Load`, so a callback that arrives during the loop still counts.
    loadCount_ = 0;
    for (const std::string& key : audioList) {
        auto& asset = holdAssets_->emplace_back(std::make_unique<SoundAsset>());
        asset->Load(key, [this](platform::AudioClip* clip) { OnAssetLoad(clip); });
    }
}

void SoundPlayList::OnAssetLoad(platform::AudioClip* /*clip*/) { ++loadCount_; }

void SoundPlayList::Release() {
    audioList.clear();
    if (holdAssets_) {
        for (auto& asset : *holdAssets_) asset->Release();
        holdAssets_.reset();
        loadCount_ = 0;
    }
    index_ = 0;
}
