#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/SingleBehavior.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "sound/SoundPlayer.h"

class AssetModel;
class AudioClipList;

// Plays the game's sounds: effects by name from the common and level sound
// banks, and background music by asset key. Players come from one pool per
// sound tag, each cloning that tag's template player. A scene singleton of
// the first scene; main thread only.
class SoundManager : public SingleBehavior<SoundManager> {
public:
    static constexpr int SOUND_2D_TAG = 0;
    static constexpr int SOUND_3D_NORMAL = 1;
    static constexpr int SOUND_3D_LOUD = 2;

    // The players of one tag: handed out (and, when managed, kept in m_used)
    // and taken back into m_unUsed, whose front is handed out first.
    class SoundPool {
    public:
        SoundPool(SoundPlayer* templatePlayer, int soundTag) : template_(templatePlayer), soundTag(soundTag) {}

        SoundPlayer* GetPlayer(bool managed, bool manualRecycle);
        SoundPlayer* Create();
        void UnusePlayer(SoundPlayer* player);
        // Every used player, last first, shut down and recycled.
        void ShutDown();
        void SetMute(bool mute);
        void UpdateVolume(float volume);

        const std::vector<platform::Ref<SoundPlayer>>& used() const { return m_used; }
        const std::vector<platform::Ref<SoundPlayer>>& unUsed() const { return m_unUsed; }

        // Players ever created, by all pools; their objects are named by it.
        static int count() { return count_; }
        static void ResetCountForTests() { count_ = 0; }

    private:
        static inline int count_ = 0;
        platform::Ref<SoundPlayer> template_;
        int soundTag;
        std::vector<platform::Ref<SoundPlayer>> m_used;
        std::vector<platform::Ref<SoundPlayer>> m_unUsed;
    };

    // Set before the manager wakes, as the first scene places it.
    platform::Ref<platform::Transform> listener;
    std::vector<platform::Ref<SoundPlayer>> templates;  // one per tag, index = tag
    bool isBgMute = false;
    bool isSoundMute = false;

    SoundManager();
    ~SoundManager() override;

    void OnInit() override;

    SoundPlayer* bg() const { return bg_.get(); }
    platform::Transform* Trans();
    // The pool of a tag, or null.
    SoundPool* Pool(int tag);

    // A player of the tag's pool; null (logged) for a tag with no pool.
    SoundPlayer* GetPlayer(bool managed, int tag, bool manualRecycle);
    // A used player of tag 0, playing the bank clip of that name when there
    // is one and idle otherwise; the caller shuts it down when done with it.
    SoundPlayer* PlaySound2D(const std::string& name, bool loop);
    void PlayBG(const std::string& key, bool loop);
    void StopBG();
    void BgVolume(float volume);
    void MuteBg(bool mute);
    // Players in use now and players handed out later; not the background.
    void MuteSoundEffect(bool mute);
    void CacheAndMuteAll();
    void RevertMuteAll();
    // Stops the player and returns it to its pool once, whatever isRecycle says.
    void ShutDownPlayer(SoundPlayer* player, bool isRecycle);
    void StopAllSoundEffect();
    void UnusePlayer(SoundPlayer* player);

    // The bank template of the key is instantiated and its clip list becomes
    // the level or common bank once it arrives, unless that bank is held.
    void LoadLevelModel(const std::string& key);
    void LoadCommonModel(const std::string& key);
    void SetSoundModel();
    void UnLoadLevelModel();
    void UnLoadCommonModel();
    AudioClipList* levelBank() const;
    AudioClipList* commonBank() const;

    // Under `parent`, onto it; null: back under the manager.
    void AttachListenerTo(platform::Transform* parent);

private:
    // A bank kind: the newest handle, and older ones still holding the
    // instance that filled the bank; all are given up on unload.
    struct BankSlot {
        std::unique_ptr<AssetModel> model;
        std::vector<std::unique_ptr<AssetModel>> superseded;
        platform::Ref<AudioClipList> bank;
    };
    void LoadModel(BankSlot& slot, const std::string& key);
    static void UnLoadModel(BankSlot& slot);
    static void Fill(BankSlot& slot);

    platform::Ref<SoundPlayer> bg_;
    std::vector<std::unique_ptr<SoundPool>> soundPools;
    platform::Ref<platform::Transform> trans_;
    BankSlot _level, _common;
    bool _cacheMuteBg = false;
    bool _cacheMuteEff = false;
};
