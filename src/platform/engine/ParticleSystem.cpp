/*
 * Play and Stop both go through SetPlaying, which sets the flag here and, when asked, on the
 * systems below.
 */
#include "platform/engine/ParticleSystem.h"

#include "platform/engine/GameObject.h"

namespace platform {

void ParticleSystem::Play(bool withChildren) {
    SetPlaying(true, withChildren);
}

void ParticleSystem::Stop(bool withChildren) {
    SetPlaying(false, withChildren);
}

void ParticleSystem::SetPlaying(bool on, bool withChildren) {
    playing_ = on;
    // Without a game object only this system changes.
    if (!withChildren || !gameObject()) return;
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->playing_ = on;
}

}  // namespace platform
