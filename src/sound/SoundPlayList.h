#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/SoundAsset.h"

// A list of clip keys handed out in order or at random, optionally with
// every clip preloaded. Main thread only.
class SoundPlayList {
public:
    SoundPlayList() = default;
    SoundPlayList(const SoundPlayList&) = delete;
    SoundPlayList& operator=(const SoundPlayList&) = delete;
    // Preloaded clips are given up with the list.
    ~SoundPlayList();

    std::vector<std::string> audioList;

    // The next position for sequential play, or the last random pick.
    int index() const { return index_; }
    void set_index(int i) { index_ = i; }
    int loadCount() const { return loadCount_; }
    bool preloaded() const { return holdAssets_ != nullptr; }

    // A null key is ignored.
    void AddSound(std::optional<std::string> key);
    // The next entry: once preloaded the clip of its position (null until that
    // clip has loaded), otherwise its key. Sequential play answers nothing
    // past the end of the list.
    void GetNext(bool random, std::optional<std::string>& key, platform::AudioClip*& clip);
    void LoadAllAssets();
    void OnAssetLoad(platform::AudioClip* clip);
    void Release();

private:
    int index_ = 0;
    std::unique_ptr<std::vector<std::unique_ptr<SoundAsset>>> holdAssets_;
    int loadCount_ = 0;
};
