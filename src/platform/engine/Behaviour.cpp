#include "platform/engine/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace platform {

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::set_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (IsDestroyed() || !gameObject()->activeInHierarchy()) return;
    if (on && !enableNotified_) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        enableNotified_ = true;
        OnEnable();
    } else if (!on && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

uint64_t Behaviour::StartCoroutine(Routine routine) { return Engine::Current()->StartRoutine(this, std::move(routine)); }
void Behaviour::StopCoroutine(uint64_t id) { Engine::Current()->StopRoutine(id); }
void Behaviour::StopAllCoroutines() { Engine::Current()->StopRoutinesOf(this); }

}  // namespace platform
