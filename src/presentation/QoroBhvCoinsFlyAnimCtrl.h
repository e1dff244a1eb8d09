#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "presentation/QoroCoinFlyAnimObj.h"
#include "presentation/QoroCoinFlyOnceAnim.h"

enum class QoroCoinsFlyExpansionMode { UPWARD = 0, EXPLOSION = 1 };

// Plays bursts of coins that spring from a point, spread, then fly to the
// coin counter. The scripts configure it and call CoinsFly.
class QoroBhvCoinsFlyAnimCtrl : public platform::Behaviour {
public:
    QoroCoinsFlyExpansionMode ExpansionMode = QoroCoinsFlyExpansionMode::UPWARD;
    float MoveHorizontalFactor = 200;
    float MoveUpFactor = 200;
    float MoveRadiusFactor = 300;
    float ExpansionTime = 1;
    // Local units per second.
    float AnimationSpeed = 400;
    float MaxAnimTime = 1;
    platform::Ref<platform::RectTransform> TargetRect;
    // The coin template, with a clone pool; its parent holds the coins.
    platform::Ref<platform::GameObject> ItemPrefab;

    // waveDelay in milliseconds.
    void SetCoinsCount(int allCount, int waveCount, int waveDelay);
    // param1 is both the sideways width and the scatter radius.
    void SetExpansionParam(int eMode, int param1, int param2, float duration);
    void SetAnimSpeed(float animSpeed, float maxAnimTime);
    // One burst from local point (sx, sy) of the coins' container, scaled from
    // ss to ts; animPointCB (may be empty) hears 0 and 1 once each.
    void CoinsFly(float sx, float sy, float ss, float ts, std::function<void(int)> animPointCB);

    int quantity() const { return _quantity; }
    int waveCount() const { return _waveCount; }
    int waveDelay() const { return _waveDelay; }
    const std::vector<std::unique_ptr<QoroCoinFlyAnimObj>>& itemList() const { return _itemList; }

    void Awake() override;
    void OnDisable() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    void PopItems(const std::shared_ptr<QoroCoinFlyOnceAnim>& onceAnim);

    platform::Ref<platform::RectTransform> _itemParentRect;
    int _quantity = 15;
    int _waveCount = 3;
    int _waveDelay = 95;
    std::vector<std::unique_ptr<QoroCoinFlyAnimObj>> _itemList;
};
