#pragma once
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/QoroCoinFlyOnceAnim.h"

class QoroBhvCoinsFlyAnimCtrl;

// Drives one coin image through a burst: a wait, a damped spread away from
// the start, then a straight flight to the target. Reused across bursts.
class QoroCoinFlyAnimObj {
public:
    // Activates the coin and hides its image until a flight begins.
    QoroCoinFlyAnimObj(platform::GameObject* obj, QoroBhvCoinsFlyAnimCtrl* animCtrl);

    // Mode 1 scatters in a disc of radius num1; otherwise the coin spreads up
    // to num1 sideways and rises num2.
    QoroCoinFlyAnimObj& SetExpansion(int mode, float num1, float num2, float duration);
    QoroCoinFlyAnimObj& SetTarget(float animSpeed, float maxDuration);
    // Places the coin at the burst's start and runs its flight on the
    // controller after `delay` milliseconds of scaled time.
    void Start(std::shared_ptr<QoroCoinFlyOnceAnim> onceAnim, int delay);

    // Ends the flight where it is and hides the coin; its routine is the controller's to stop.
    void Stop();

    bool IsRunning() const { return _animRunning; }
    platform::GameObject* obj() const { return _obj.get(); }
    platform::Vector3 expansionTarPos() const { return _expansionTarPos; }

private:
    platform::Routine Fly(int delay);

    QoroBhvCoinsFlyAnimCtrl* _animCtrl;
    platform::Ref<platform::GameObject> _obj;
    platform::Ref<platform::RectTransform> _rect;
    platform::Ref<platform::Image> _coinImage;
    std::shared_ptr<QoroCoinFlyOnceAnim> _onceAnim;
    platform::Vector3 _expansionTarPos;
    float _expansionDuration = 1;
    float _animSpeed = 1;
    float _maxTargetDuration = 1;
    bool _animRunning = false;
};
