/*
 * Feeds each frame's scaled and unscaled time to Tweens::Update from one live component, whose
 * object Ensure makes and keeps across scene loads, provided an engine exists and has not quit.
 */
#include "platform/tween/TweenRunner.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

namespace platform {

void TweenRunner::Ensure() {
    if (current_) return;
    Engine* engine = Engine::Current();
    if (!engine || engine->hasQuit()) return;
    GameObject* go = GameObject::Create(kObjectName);
    go->AddComponent<TweenRunner>();
    engine->DontDestroyOnLoad(go);
}

void TweenRunner::Awake() {
    if (!current_) current_ = Ref<TweenRunner>(this);
}

void TweenRunner::Update() {
    if (current_.get() == this) Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace platform
