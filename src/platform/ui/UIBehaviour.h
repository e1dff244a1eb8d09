#pragma once
#include "platform/engine/Behaviour.h"

namespace platform {

// Told when the rect transform of its object changes size, also when the size
// follows a parent's resize. Behaviours that cannot derive from UIBehaviour
// (scene singletons, say) implement this directly.
class RectDimensionsListener {
public:
    virtual void OnRectTransformDimensionsChange() = 0;

protected:
    ~RectDimensionsListener() = default;
};

// Base of the canvas system's behaviours.
class UIBehaviour : public Behaviour, public RectDimensionsListener {
public:
    void OnRectTransformDimensionsChange() override {}
};

}  // namespace platform
