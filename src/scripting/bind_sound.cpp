#include "platform/addressables/RawAsset.h"
#include "platform/engine/AudioSource.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaCallback.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"
#include "sound/SoundPlayer.h"

using platform::AudioClip;
using platform::AudioSource;

void LuaBindings::BindSound(lua_State* L) {
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Static("LoadLevelSound", &LuaUtility::LoadLevelSound)
        .Static("LoadCommonSound", &LuaUtility::LoadCommonSound)
        .Static("UnLoadLevelSound", &LuaUtility::UnLoadLevelSound)
        .Static("UnLoadCommonSound", &LuaUtility::UnLoadCommonSound)
        .Static("PlaySound2D", &LuaUtility::PlaySound2D)
        .Static("PlayBG", &LuaUtility::PlayBG)
        .Static("SoundShutDown", &LuaUtility::SoundShutDown)
        .Static("MuteSoundEffect", &LuaUtility::MuteSoundEffect)
        .Static("MuteBg", &LuaUtility::MuteBg);

    lua::Class<AudioClip, platform::Object>(L, "AudioClip").Getter("length", &AudioClip::length);

    lua::Class<AudioSource, platform::Behaviour>(L, "AudioSource")
        .Getter("clip", &AudioSource::clip)
        .Getter("isPlaying", &AudioSource::isPlaying)
        .Getter("loop", &AudioSource::loop)
        .Getter("mute", &AudioSource::mute)
        .Getter("volume", &AudioSource::volume);

    lua::Class<SoundPlayer, platform::Behaviour>(L, "SoundPlayer")
        .Method("PlayBgm", &SoundPlayer::PlayBgm)
        .Method("PlaySoundClip", &SoundPlayer::PlaySoundClip)
        .Method("ShutDown", &SoundPlayer::ShutDown)
        .Method("Stop", &SoundPlayer::Stop)
        .Method("Play", &SoundPlayer::Play)
        .Getter("Mute", &SoundPlayer::Mute)
        .Setter("Mute", &SoundPlayer::SetMute)
        .Setter("Volume", &SoundPlayer::SetVolume)
        .Getter("Parent", &SoundPlayer::Parent)
        .Setter("Parent", &SoundPlayer::SetParent)
        .Getter("Trans", &SoundPlayer::Trans)
        .Getter("Go", &SoundPlayer::Go)
        .Getter("source", &SoundPlayer::source)
        .Getter("onSoundPlayOver", [](SoundPlayer& p) { return p.onSoundPlayOver(); })
        .Setter("onSoundPlayOver",
                [](SoundPlayer& p, lua::Function f) { p.set_onSoundPlayOver(LuaCallback<>(std::move(f))); })
        .Getter("manualRecycle", &SoundPlayer::manualRecycle)
        .Setter("manualRecycle", &SoundPlayer::set_manualRecycle)
        .Getter("soundTag", &SoundPlayer::soundTag)
        .Setter("soundTag", &SoundPlayer::set_soundTag);
}
