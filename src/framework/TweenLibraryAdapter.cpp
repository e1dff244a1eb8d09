/*
 * Forwards each call unchanged to the static tween library, so this adapter holds no state and
 * every instance drives the same tweens.
 */
#include "framework/TweenLibraryAdapter.h"

#include "platform/tween/Tweens.h"

void TweenLibraryAdapter::Init(bool recycleAllByDefault, bool useSafeMode) {
    platform::Tweens::Init(recycleAllByDefault, useSafeMode);
}

void TweenLibraryAdapter::SetTweensCapacity(int tweens, int sequences) {
    platform::Tweens::SetTweensCapacity(tweens, sequences);
}

void TweenLibraryAdapter::KillAll(bool complete) {
    platform::Tweens::KillAll(complete);
}
