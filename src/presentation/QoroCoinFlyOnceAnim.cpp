/*
 * Holds the data shared by the coins of one burst and turns their many reports into at most two
 * callback calls. The first coin to reach each stage sets that stage's flag and goes through
 * Notify; later ones return early.
 */
#include "presentation/QoroCoinFlyOnceAnim.h"

#include <exception>
#include <utility>

#include "framework/EzDebug.h"

QoroCoinFlyOnceAnim::QoroCoinFlyOnceAnim(platform::Vector3 startPos, platform::Vector3 targetPos,
                                         platform::Vector3 startScale, platform::Vector3 targetScale,
                                         AnimPointCallBack animPointCallBack)
    : StartPos(startPos),
      TargetPos(targetPos),
      StartScale(startScale),
      TargetScale(targetScale),
      _animPointCallBack(std::move(animPointCallBack)) {}

void QoroCoinFlyOnceAnim::OnAnimObjFinishExpansion() {
    if (_firstCallFinishExpansion) return;
    // Set before the callback runs, so a callback that throws or leads back here cannot cause a
    // second notification.
    _firstCallFinishExpansion = true;
    Notify(0);
}

void QoroCoinFlyOnceAnim::OnAnimObjFinishAnim() {
    if (_firstCallFinishAnim) return;
    _firstCallFinishAnim = true;
    Notify(1);
}

void QoroCoinFlyOnceAnim::Notify(int point) const {
    if (!_animPointCallBack) return;
    try {
        _animPointCallBack(point);
    } catch (const std::exception& e) {
        EzDebug::LogException(e);
    }
}
