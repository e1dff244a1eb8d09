#pragma once
#include <memory>
#include <vector>

#include "framework/CachedClone.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

// Places coins from a clone pool on the free anchor points of a scene: the
// rectangles among its children, one coin per point.
class QoroBhvSceneCoinManager : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> CoinPrefab;

    // One coin on a random free point; nothing once every point has one.
    void AddCoin();

    void Awake() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    platform::Ref<platform::RectTransform> _rect;
    std::vector<platform::Ref<platform::RectTransform>> _pointRects;
    std::vector<bool> _pointInUse;
    std::vector<platform::Ref<CachedClone>> _coins;
};
