/*
 * Registers the sound side of the scripting interface: bank loading and playback as static calls
 * on LuaUtility, then the clip, source and player types those calls work with. A script usually
 * gets a SoundPlayer from PlaySound2D, adjusts it through its properties and hands it back with
 * SoundShutDown. AudioClip and AudioSource are exposed for reading only, so changes go through the
 * player.
 */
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
    // The tween binder opens the same LuaUtility class, so its static members come from more than
    // one binder. Section marks off the part added here, and a name used here should not be reused
    // there for something else.
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Section("Sound")
        .Static<&LuaUtility::LoadLevelSound>("LoadLevelSound", "(key); loads the level's sound bank")
        .Static<&LuaUtility::LoadCommonSound>("LoadCommonSound", "(key); loads the common sound bank")
        .Static<&LuaUtility::UnLoadLevelSound>("UnLoadLevelSound", "releases the level's sound bank")
        .Static<&LuaUtility::UnLoadCommonSound>("UnLoadCommonSound", "releases the common sound bank")
        .Static<&LuaUtility::PlaySound2D>(
            "PlaySound2D",
            "(clipName, loop) -> the pooled player, or nil; the script owns it until SoundShutDown")
        .Static<&LuaUtility::PlayBG>("PlayBG", "(key, loop); plays the background music")
        .Static<&LuaUtility::SoundShutDown>("SoundShutDown",
                                            "(player, isRecycle); stops the player for good and recycles it")
        .Static<&LuaUtility::MuteSoundEffect>("MuteSoundEffect", "(mute); the effects' mute flag")
        .Static<&LuaUtility::MuteBg>("MuteBg", "(mute); the background music's mute flag");

    // Names platform::Object as its base without binding it here; BindEngineTypes in the UI binder
    // is one place that does.
    lua::Class<AudioClip, platform::Object>(L, "AudioClip").Getter<&AudioClip::length>("length", "seconds");

    // Getters without setters: a script can inspect the source behind a player but cannot assign
    // to it.
    lua::Class<AudioSource, platform::Behaviour>(L, "AudioSource")
        .Getter<&AudioSource::clip>("clip")
        .Getter<&AudioSource::isPlaying>("isPlaying", "playing and not paused")
        .Getter<&AudioSource::loop>("loop")
        .Getter<&AudioSource::mute>("mute")
        .Getter<&AudioSource::volume>("volume", "0..1");

    // A getter and a setter registered under one name form one property, as with Mute and Parent.
    // Volume has only a setter, so the current level is read through source.volume, and source may
    // be nil. Assigning onSoundPlayOver wraps the script function in a LuaCallback without
    // arguments, so the handler is not told which player ended.
    lua::Class<SoundPlayer, platform::Behaviour>(L, "SoundPlayer")
        .Method<&SoundPlayer::PlayBgm>(
            "PlayBgm",
            "(key, loop, isPlaying); loads the clip of the key, and plays it once loaded when isPlaying")
        .Method<&SoundPlayer::PlaySoundClip>(
            "PlaySoundClip", "(clip, loop, isPlaying); takes the clip, and plays it at once when isPlaying")
        .Method<&SoundPlayer::ShutDown>(
            "ShutDown",
            "(recycle); stops for good: the end of the clip is called off and onSoundPlayOver dropped")
        .Method<&SoundPlayer::Stop>("Stop", "a pending end of the clip still comes")
        .Method<&SoundPlayer::Play>("Play", "from the start of the clip")
        .Getter<&SoundPlayer::Mute>("Mute")
        .Setter<&SoundPlayer::SetMute>("Mute")
        .Setter<&SoundPlayer::SetVolume>("Volume", "0..1")
        .Getter<&SoundPlayer::Parent>("Parent")
        .Setter<&SoundPlayer::SetParent>("Parent", "reparents keeping the world position")
        .Getter<&SoundPlayer::Trans>("Trans")
        .Getter<&SoundPlayer::Go>("Go")
        .Getter<&SoundPlayer::source>("source", "nil when the object has no audio source")
        .Getter(
            "onSoundPlayOver", [](SoundPlayer& p) { return p.onSoundPlayOver(); },
            "called when a non-looping clip has played to its end")
        .Setter("onSoundPlayOver",
                [](SoundPlayer& p, lua::Function f) { p.set_onSoundPlayOver(LuaCallback<>(std::move(f))); })
        .Getter<&SoundPlayer::manualRecycle>(
            "manualRecycle", "when set, the player does not go back to its pool at the end of the clip")
        .Setter<&SoundPlayer::set_manualRecycle>("manualRecycle")
        .Getter<&SoundPlayer::soundTag>("soundTag")
        .Setter<&SoundPlayer::set_soundTag>("soundTag");
}
