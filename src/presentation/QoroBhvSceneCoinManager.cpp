/*
 * Awake collects the child rectangles as points, and AddCoin fills them one by one. _pointRects
 * and _pointInUse share their indexes, and nothing here frees a point again.
 */
#include "presentation/QoroBhvSceneCoinManager.h"

#include "framework/EzDebug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "ui/RemapRef.h"

using namespace platform;

void QoroBhvSceneCoinManager::Awake() {
    _rect = dynamic_cast<RectTransform*>(transform());
    _pointRects.clear();
    // A template names its coin template below the manager: that child is no point.
    for (auto& child : gameObject()->children())
        if (auto* point = dynamic_cast<RectTransform*>(child->transform()); point && child.get() != CoinPrefab.get())
            _pointRects.emplace_back(point);
    _pointInUse.assign(_pointRects.size(), false);
}

void QoroBhvSceneCoinManager::AddCoin() {
    int n = static_cast<int>(_pointRects.size());
    // Also returns when there are no points, which keeps the modulo below from dividing by zero.
    if (static_cast<int>(_coins.size()) >= n) return;
    int index = Random::Range(0, n);
    // Walks on from the random start, wrapping round: with four points, a start at 3 and points 3
    // and 0 taken, it settles on 1.
    for (int tries = 0; tries < n && _pointInUse[index]; ++tries) index = (index + 1) % n;
    if (_pointInUse[index]) return;
    RectTransform* point = _pointRects[index].get();
    if (!point) return;
    CachedClone* coin = CoinPrefab ? CachedClone::CloneFromObj(CoinPrefab.get()) : nullptr;
    if (!coin) {
        EzDebug::LogError("QoroBhvSceneCoinManager AddCoin error no coin prefab");
        return;
    }
    coin->transform()->SetParent(point, false);
    // Marked only after the clone succeeded, so a failure leaves the point free.
    _pointInUse[index] = true;
    _coins.emplace_back(coin);
}

std::unique_ptr<Component> QoroBhvSceneCoinManager::Clone() const {
    auto c = std::make_unique<QoroBhvSceneCoinManager>();
    c->CoinPrefab = CoinPrefab;
    return c;
}

void QoroBhvSceneCoinManager::RemapReferences(const ReferenceMap& map) { RemapRef(CoinPrefab, map); }
