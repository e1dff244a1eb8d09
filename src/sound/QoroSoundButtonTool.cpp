/*
 * Ties a button's click to a clip chosen by sound id. Awake subscribes ClickSound to the button, a
 * click turns soundId into a clip name through the static lookup shared by all instances, and
 * SoundManager plays it; OnDestroy ends the subscription.
 */
#include "sound/QoroSoundButtonTool.h"

#include <exception>

#include "framework/EzDebug.h"
#include "sound/SoundManager.h"

void QoroSoundButtonTool::Awake() {
    button_ = GetComponent<platform::Button>();
    if (platform::Button* b = button_.get()) listener_ = b->onClick().AddListener([this] { ClickSound(); });
}

void QoroSoundButtonTool::OnDestroy() {
    // The button may outlive this component.
    if (platform::Button* b = button_.get()) b->onClick().RemoveListener(listener_);
    listener_ = 0;
}

void QoroSoundButtonTool::ClickSound() {
    if (soundId <= 0) return;
    std::string name;
    if (const SoundResLookup& lookup = lookup_()) {
        try {
            name = lookup(soundId);
        } catch (const std::exception& e) {
            // The name stays empty after an exception, so the error below is logged as well and
            // nothing plays.
            EzDebug::LogException(e);
        }
    }
    if (name.empty()) {
        EzDebug::LogError("can't get sound by soundId {0}", soundId);
        return;
    }
    if (SoundManager* manager = SoundManager::Instance()) manager->PlaySound2D(name, false);
}

std::unique_ptr<platform::Component> QoroSoundButtonTool::Clone() const {
    // Only the id is copied; the clone finds its own button and subscribes when it wakes.
    auto t = std::make_unique<QoroSoundButtonTool>();
    t->soundId = soundId;
    return t;
}
