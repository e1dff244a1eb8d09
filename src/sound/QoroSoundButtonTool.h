#pragma once
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

// Gives the button on its object a click sound, chosen by the scripts from
// the sound id. The button has to be on the object before this wakes.
class QoroSoundButtonTool : public platform::Behaviour {
public:
    // The scripts' name of the clip for a sound id; empty when they know none
    // (or define no such lookup).
    using SoundResLookup = std::function<std::string(int soundId)>;
    static void SetSoundResLookup(SoundResLookup lookup) { lookup_() = std::move(lookup); }
    static void ResetForTests() { lookup_() = nullptr; }

    int soundId = 0;  // 0 or less: no sound

    void ClickSound();

    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<platform::Component> Clone() const override;

private:
    static SoundResLookup& lookup_() {
        static SoundResLookup lookup;
        return lookup;
    }
    platform::Ref<platform::Button> button_;
    int listener_ = 0;
};
