#pragma once

// Registers the sound kinds with the template registry: "AudioClipList"
// and "QoroSoundButtonTool".
void RegisterSoundComponentTypes();
