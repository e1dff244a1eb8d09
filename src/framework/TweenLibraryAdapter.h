#pragma once
#include "framework/AppServices.h"

// The application's tween library service over the platform's tween library.
class TweenLibraryAdapter : public ITweenLibrary {
  public:
    void Init(bool recycleAllByDefault, bool useSafeMode) override;
    void SetTweensCapacity(int tweens, int sequences) override;
    void KillAll(bool complete) override;
};
