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
        .Section("Sound")
        .Static("LoadLevelSound", &LuaUtility::LoadLevelSound, "(key); loads the level's sound bank")
        .Static("LoadCommonSound", &LuaUtility::LoadCommonSound, "(key); loads the common sound bank")
        .Static("UnLoadLevelSound", &LuaUtility::UnLoadLevelSound, "releases the level's sound bank")
        .Static("UnLoadCommonSound", &LuaUtility::UnLoadCommonSound, "releases the common sound bank")
        .Static("PlaySound2D", &LuaUtility::PlaySound2D,
                "(clipName, loop) -> the pooled player, or nil; the script owns it until SoundShutDown")
        .Static("PlayBG", &LuaUtility::PlayBG, "(key, loop); plays the background music")
        .Static("SoundShutDown", &LuaUtility::SoundShutDown,
                "(player, isRecycle); stops the player for good and recycles it")
        .Static("MuteSoundEffect", &LuaUtility::MuteSoundEffect, "(mute); the effects' mute flag")
        .Static("MuteBg", &LuaUtility::MuteBg, "(mute); the background music's mute flag");

    lua::Class<AudioClip, platform::Object>(L, "AudioClip").Getter("length", &AudioClip::length, "seconds");

    lua::Class<AudioSource, platform::Behaviour>(L, "AudioSource")
        .Getter("clip", &AudioSource::clip)
        .Getter("isPlaying", &AudioSource::isPlaying, "playing and not paused")
        .Getter("loop", &AudioSource::loop)
        .Getter("mute", &AudioSource::mute)
        .Getter("volume", &AudioSource::volume, "0..1");

    lua::Class<SoundPlayer, platform::Behaviour>(L, "SoundPlayer")
        .Method("PlayBgm", &SoundPlayer::PlayBgm,
                "(key, loop, isPlaying); loads the clip of the key, and plays it once loaded when isPlaying")
        .Method("PlaySoundClip", &SoundPlayer::PlaySoundClip,
                "(clip, loop, isPlaying); takes the clip, and plays it at once when isPlaying")
        .Method("ShutDown", &SoundPlayer::ShutDown,
                "(recycle); stops for good: the end of the clip is called off and onSoundPlayOver dropped")
        .Method("Stop", &SoundPlayer::Stop, "a pending end of the clip still comes")
        .Method("Play", &SoundPlayer::Play, "from the start of the clip")
        .Getter("Mute", &SoundPlayer::Mute)
        .Setter("Mute", &SoundPlayer::SetMute)
        .Setter("Volume", &SoundPlayer::SetVolume, "0..1")
        .Getter("Parent", &SoundPlayer::Parent)
        .Setter("Parent", &SoundPlayer::SetParent, "reparents keeping the world position")
        .Getter("Trans", &SoundPlayer::Trans)
        .Getter("Go", &SoundPlayer::Go)
        .Getter("source", &SoundPlayer::source, "nil when the object has no audio source")
        .Getter(
            "onSoundPlayOver", [](SoundPlayer& p) { return p.onSoundPlayOver(); },
            "called when a non-looping clip has played to its end")
        .Setter("onSoundPlayOver",
                [](SoundPlayer& p, lua::Function f) { p.set_onSoundPlayOver(LuaCallback<>(std::move(f))); })
        .Getter("manualRecycle", &SoundPlayer::manualRecycle,
                "when set, the player does not go back to its pool at the end of the clip")
        .Setter("manualRecycle", &SoundPlayer::set_manualRecycle)
        .Getter("soundTag", &SoundPlayer::soundTag)
        .Setter("soundTag", &SoundPlayer::set_soundTag);
}
