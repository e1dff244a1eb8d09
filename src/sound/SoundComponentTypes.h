#pragma once

// Registers the sound kinds with the template registry: "AudioClipList"
// ("SoundList": the clips' asset keys in order) and "QoroSoundButtonTool"
// ("soundId").
void RegisterSoundComponentTypes();
