/*
 * Hands out pooled sound players, plays effects and music through them, and holds the level and
 * common clip banks. Each entry of templates becomes one SoundPool, and its index is the tag that
 * leads a player back to its pool. Managed players sit on the used list until UnusePlayer returns
 * them; the music player is taken unmanaged, so pool-wide stop, mute and volume calls pass it by.
 * Banks arrive through a load callback, and PlaySound2D searches those present.
 */
#include "sound/SoundManager.h"

#include <algorithm>
#include <string>

#include "assets/AssetModel.h"
#include "assets/AssetModelFactory.h"
#include "framework/EzDebug.h"
#include "framework/Utils.h"
#include "platform/engine/Instantiate.h"
#include "sound/AudioClipList.h"

using platform::Ref;
using platform::Transform;

// --- SoundPool

SoundPlayer* SoundManager::SoundPool::GetPlayer(bool managed, bool manualRecycle) {
    SoundPlayer* player = nullptr;
    while (!player && !m_unUsed.empty()) {  // players destroyed with their objects are skipped
        player = m_unUsed.front().get();
        m_unUsed.erase(m_unUsed.begin());
    }
    if (!player) player = Create();
    if (!player) return nullptr;
    player->set_manualRecycle(manualRecycle);
    // Only managed players are tracked; any other is the caller's to keep, and the pool holds no
    // reference to it.
    if (managed) m_used.emplace_back(player);
    return player;
}

SoundPlayer* SoundManager::SoundPool::Create() {
    SoundPlayer* tmpl = template_.get();
    if (!tmpl) {
        EzDebug::LogError("sound pool {0} has no template player", soundTag);
        return nullptr;
    }
    platform::GameObject* go = platform::Instantiate(tmpl->gameObject());
    // Copies are numbered from 1 within their pool, so the first is named "1".
    go->set_name(std::to_string(++count_));
    auto* player = go->GetComponent<SoundPlayer>();
    player->SetParent(tmpl->Parent());
    player->set_soundTag(soundTag);
    return player;
}

void SoundManager::SoundPool::UnusePlayer(SoundPlayer* player) {
    // Empty references left by destroyed players are swept out in the same pass.
    std::erase_if(m_used, [player](const Ref<SoundPlayer>& p) { return p.get() == player || !p; });
    // A player returned twice must be listed once, or two callers could be handed the same one.
    if (std::find(m_unUsed.begin(), m_unUsed.end(), Ref<SoundPlayer>(player)) == m_unUsed.end())
        m_unUsed.emplace_back(player);
}

void SoundManager::SoundPool::ShutDown() {
    std::vector<Ref<SoundPlayer>> players = m_used;  // each one leaves the list as it is recycled
    for (auto it = players.rbegin(); it != players.rend(); ++it)
        if (SoundPlayer* p = it->get()) p->ShutDown(true);
}

void SoundManager::SoundPool::SetMute(bool mute) {
    // Idle players are skipped; PlaySound2D sets the current mute state when it takes one out.
    for (auto& p : m_used)
        if (p) p->SetMute(mute);
}

void SoundManager::SoundPool::UpdateVolume(float volume) {
    for (auto& p : m_used)
        if (p) p->SetVolume(volume);
}

// --- SoundManager

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

void SoundManager::OnInit() {
    for (size_t i = 0; i < templates.size(); ++i)
        soundPools.push_back(std::make_unique<SoundPool>(templates[i].get(), static_cast<int>(i)));
    // Needs the pools built above. If there is none for SOUND_2D_TAG, bg_ stays empty and the
    // music calls do nothing, though MuteBg still records its flag.
    bg_ = GetPlayer(false, SOUND_2D_TAG, true);
    if (bg_) bg_->SetMute(isBgMute);
}

Transform* SoundManager::Trans() {
    if (!trans_) trans_ = transform();
    return trans_.get();
}

SoundManager::SoundPool* SoundManager::Pool(int tag) {
    // With 3 pools, tags 0 to 2 are valid; -1 and 3 give null.
    return tag >= 0 && tag < static_cast<int>(soundPools.size()) ? soundPools[tag].get() : nullptr;
}

SoundPlayer* SoundManager::GetPlayer(bool managed, int tag, bool manualRecycle) {
    SoundPool* pool = Pool(tag);
    if (!pool) {
        EzDebug::LogError("no sound pool for tag {0}", tag);
        return nullptr;
    }
    return pool->GetPlayer(managed, manualRecycle);
}

SoundPlayer* SoundManager::PlaySound2D(const std::string& name, bool loop) {
    SoundPlayer* player = GetPlayer(true, SOUND_2D_TAG, false);
    if (!player) return nullptr;
    player->SetMute(isSoundMute);
    // The caller gets a player even when the name is empty or no bank has the clip; null means
    // only that no player could be had.
    if (name.empty()) return player;
    platform::AudioClip* clip = nullptr;
    // The common bank is asked first, so its clip wins when both banks hold the same name.
    if (AudioClipList* common = commonBank()) clip = common->GetSoundClip(name);
    if (!clip)
        if (AudioClipList* level = levelBank()) clip = level->GetSoundClip(name);
    if (clip) player->PlaySoundClip(clip, loop, true);
    return player;
}

void SoundManager::PlayBG(const std::string& key, bool loop) {
    if (!key.empty() && bg_) bg_->PlayBgm(key, loop, true);
}

void SoundManager::StopBG() {
    if (bg_) bg_->ShutDown(false);
}

void SoundManager::BgVolume(float volume) {
    if (bg_) bg_->SetVolume(volume);
}

void SoundManager::MuteBg(bool mute) {
    isBgMute = mute;
    if (bg_) bg_->SetMute(mute);
}

void SoundManager::MuteSoundEffect(bool mute) {
    isSoundMute = mute;
    for (auto& pool : soundPools) pool->SetMute(mute);
}

void SoundManager::CacheAndMuteAll() {
    // Saved before muting, because the two calls below overwrite both flags. With music on and
    // effects already muted, the revert brings back the music only. Each call needs its own
    // RevertMuteAll, since a second one in a row would cache the muted state.
    _cacheMuteBg = isBgMute;
    _cacheMuteEff = isSoundMute;
    MuteBg(true);
    MuteSoundEffect(true);
}

void SoundManager::RevertMuteAll() {
    MuteBg(_cacheMuteBg);
    MuteSoundEffect(_cacheMuteEff);
}

void SoundManager::ShutDownPlayer(SoundPlayer* player, bool /*isRecycle*/) {
    if (!player) return;
    player->ShutDown(false);
    UnusePlayer(player);
}

void SoundManager::StopAllSoundEffect() {
    for (auto& pool : soundPools) pool->ShutDown();
}

void SoundManager::UnusePlayer(SoundPlayer* player) {
    if (!player) return;
    // Moved under the manager first, so an idle player no longer hangs on the object it was
    // playing for.
    player->SetParent(Trans());
    if (SoundPool* pool = Pool(player->soundTag())) pool->UnusePlayer(player);
    else EzDebug::LogError("no sound pool for tag {0}", player->soundTag());
}

void SoundManager::LoadLevelModel(const std::string& key) { LoadModel(_level, key); }
void SoundManager::LoadCommonModel(const std::string& key) { LoadModel(_common, key); }

void SoundManager::LoadModel(BankSlot& slot, const std::string& key) {
    // A held bank stays in use until it is unloaded, so its instance is kept.
    if (slot.model) slot.superseded.push_back(std::move(slot.model));
    slot.model = AssetModelFactory::CreateModel(key);
    // The model is put in its slot before loading starts, because the callback finds it through
    // the slot.
    slot.model->Load([this] { SetSoundModel(); });
}

void SoundManager::SetSoundModel() {
    // The callback does not say which model finished, so both slots are tried; Fill skips those
    // already filled or not ready.
    Fill(_level);
    Fill(_common);
}

void SoundManager::Fill(BankSlot& slot) {
    // A bank already in use is not replaced by a newer model; that one is picked up only after the
    // slot has been unloaded and loaded again.
    if (slot.bank || !slot.model) return;
    if (platform::GameObject* go = slot.model->GameObj()) slot.bank = go->GetComponent<AudioClipList>();
}

void SoundManager::UnLoadLevelModel() { UnLoadModel(_level); }
void SoundManager::UnLoadCommonModel() { UnLoadModel(_common); }

void SoundManager::UnLoadModel(BankSlot& slot) {
    for (auto& old : slot.superseded) old->Release(true);
    slot.superseded.clear();
    if (slot.model) slot.model->Release(true);
    slot.model.reset();
    // Cleared along with the model, as Fill would otherwise take the slot for filled and ignore
    // the next load.
    slot.bank.reset();
}

AudioClipList* SoundManager::levelBank() const { return _level.bank.get(); }
AudioClipList* SoundManager::commonBank() const { return _common.bank.get(); }

void SoundManager::AttachListenerTo(Transform* parent) {
    Transform* l = listener.get();
    if (!l) return;
    // A null parent brings the listener back under the manager, for instance before the object it
    // follows is destroyed.
    if (parent) Utils::SetParentIndentical(l, parent);
    else l->SetParent(Trans(), true);
}
