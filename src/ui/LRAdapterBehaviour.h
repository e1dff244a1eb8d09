#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/ui/Screen.h"

// What the view layers tell when a landscape phone turns over: the new
// orientation and the inset on the side of the screen cut-out. The notch-side
// adapter of the game screens derives from it.
class LRAdapterBehaviour : public platform::Behaviour {
public:
    virtual void OnLROrientationChanged(platform::ScreenOrientation ori, float pixs) = 0;
};
