#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

// Points a reference into a cloned subtree at the copy; others stay as they are.
template <class T>
void RemapRef(platform::Ref<T>& ref, const platform::ReferenceMap& map) {
    if (!ref) return;
    auto it = map.find(ref.get());
    if (it != map.end()) ref = dynamic_cast<T*>(it->second);
}
