#pragma once
#include "platform/engine/GameObject.h"

namespace platform {

// Deep copy of `original` and its children under `parent` (null: a root of the
// active scene). Components are carried over by their Clone; references into
// the copied subtree are remapped to the copies; the copy is named
// "<name>(Clone)". Awake/OnEnable run once the whole copy is in place.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

}  // namespace platform
