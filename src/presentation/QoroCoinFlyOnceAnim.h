#pragma once
#include <functional>

#include "platform/engine/Math.h"

// One burst of coins: where they start and end, and the callback that hears,
// once each, that the first coin finished spreading (0) and arrived (1).
class QoroCoinFlyOnceAnim {
public:
    using AnimPointCallBack = std::function<void(int)>;

    QoroCoinFlyOnceAnim(platform::Vector3 startPos, platform::Vector3 targetPos, platform::Vector3 startScale,
                        platform::Vector3 targetScale, AnimPointCallBack animPointCallBack);

    platform::Vector3 StartPos, TargetPos, StartScale, TargetScale;

    void OnAnimObjStartAnim() {}
    void OnAnimObjFinishExpansion();
    void OnAnimObjFinishAnim();

private:
    // The callback is content: its throws are logged, not passed on.
    void Notify(int point) const;

    AnimPointCallBack _animPointCallBack;
    bool _firstCallFinishExpansion = false;
    bool _firstCallFinishAnim = false;
};
