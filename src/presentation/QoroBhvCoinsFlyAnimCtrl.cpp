/*
 * Launches bursts of coins towards a target rectangle. CoinsFly converts the target into the coin
 * container's coordinates, packs the burst's data into one shared object and passes it to
 * PopItems, which assigns it to one driver per coin, in delayed waves. The drivers stay in
 * _itemList for reuse by later bursts. Counts, spread and speed are read at launch, so they have
 * to be set before CoinsFly.
 */
#include "presentation/QoroBhvCoinsFlyAnimCtrl.h"

#include <utility>

#include "framework/CachedClone.h"
#include "framework/EzDebug.h"
#include "framework/Global.h"
#include "platform/engine/GameObject.h"
#include "presentation/QoroTweenPathPrefab.h"
#include "ui/RemapRef.h"

using namespace platform;

// The container is looked up once, so a template assigned later does not change it. Without a
// template, or under a parent that is no RectTransform, it stays null.
void QoroBhvCoinsFlyAnimCtrl::Awake() {
    Transform* parent = ItemPrefab ? ItemPrefab->transform()->parent() : nullptr;
    _itemParentRect = dynamic_cast<RectTransform*>(parent);
}

// Flights left half-way would keep their drivers busy, and their coins shown, for good.
void QoroBhvCoinsFlyAnimCtrl::OnDisable() {
    StopAllCoroutines();
    for (auto& item : _itemList) item->Stop();
}

void QoroBhvCoinsFlyAnimCtrl::SetCoinsCount(int allCount, int waveCount, int waveDelay) {
    _quantity = allCount;
    _waveCount = waveCount;
    _waveDelay = waveDelay;
}

// PopItems picks the radius for EXPLOSION and the sideways width for any other mode, so param1
// serves whichever applies.
void QoroBhvCoinsFlyAnimCtrl::SetExpansionParam(int eMode, int param1, int param2, float duration) {
    ExpansionMode = static_cast<QoroCoinsFlyExpansionMode>(eMode);
    MoveHorizontalFactor = static_cast<float>(param1);
    MoveUpFactor = static_cast<float>(param2);
    MoveRadiusFactor = static_cast<float>(param1);
    ExpansionTime = duration;
}

void QoroBhvCoinsFlyAnimCtrl::SetAnimSpeed(float animSpeed, float maxAnimTime) {
    AnimationSpeed = animSpeed;
    MaxAnimTime = maxAnimTime;
}

void QoroBhvCoinsFlyAnimCtrl::CoinsFly(float sx, float sy, float ss, float ts, std::function<void(int)> animPointCB) {
    Global* global = Global::Instance();
    Vector2 target = QoroTweenPathPrefab::GetAnchorPos(global ? global->MainCamera() : nullptr,
                                                       _itemParentRect.get(), TargetRect.get());
    // Shared because the coins of one burst all hold it, and it must outlive this call.
    auto onceAnim = std::make_shared<QoroCoinFlyOnceAnim>(Vector3{sx, sy, 0}, Vector3{target.x, target.y, 0},
                                                          Vector3{ss, ss, 1}, Vector3{ts, ts, 1},
                                                          std::move(animPointCB));
    PopItems(onceAnim);
}

void QoroBhvCoinsFlyAnimCtrl::PopItems(const std::shared_ptr<QoroCoinFlyOnceAnim>& onceAnim) {
    bool explosion = ExpansionMode == QoroCoinsFlyExpansionMode::EXPLOSION;
    float spread = explosion ? MoveRadiusFactor : MoveHorizontalFactor;
    // Taken before the loop, so drivers added during this burst are not considered again. With
    // three drivers, the second busy, a burst of four reuses the first and third and adds two.
    size_t known = _itemList.size();
    int a = 1, wave = 0;
    for (int index = 0; index < _quantity; ++index) {
        size_t i = static_cast<size_t>(index);
        QoroCoinFlyAnimObj* item = i < known ? _itemList[i].get() : nullptr;
        // A driver whose coin was destroyed elsewhere counts as busy.
        if (!item || item->IsRunning() || !item->obj()) {
            GameObject* coin = ItemPrefab ? CachedClone::CloneObj(ItemPrefab.get()) : nullptr;
            if (!coin) {
                EzDebug::LogError("QoroBhvCoinsFlyAnimCtrl CoinsFly error no item prefab");
                // Coins launched earlier in this loop keep flying.
                return;
            }
            _itemList.push_back(std::make_unique<QoroCoinFlyAnimObj>(coin, this));
            item = _itemList.back().get();
        }
        item->SetExpansion(static_cast<int>(ExpansionMode), spread, MoveUpFactor, ExpansionTime)
            .SetTarget(AnimationSpeed, MaxAnimTime);
        item->Start(onceAnim, _waveDelay * wave);
        // A wave holds _waveCount - 1 coins, and at least one. With the defaults (15, 3, 95) coins
        // leave in pairs, so the last one is alone in wave 7 and starts after 665 ms.
        if (a + 1 < _waveCount) {
            ++a;
        } else {
            a = 1;
            ++wave;
        }
    }
}

// Drivers and container are not copied: the drivers are tied to this controller, and the copy
// finds its container in its own Awake.
std::unique_ptr<Component> QoroBhvCoinsFlyAnimCtrl::Clone() const {
    auto c = std::make_unique<QoroBhvCoinsFlyAnimCtrl>();
    c->ExpansionMode = ExpansionMode;
    c->MoveHorizontalFactor = MoveHorizontalFactor;
    c->MoveUpFactor = MoveUpFactor;
    c->MoveRadiusFactor = MoveRadiusFactor;
    c->ExpansionTime = ExpansionTime;
    c->AnimationSpeed = AnimationSpeed;
    c->MaxAnimTime = MaxAnimTime;
    c->TargetRect = TargetRect;
    c->ItemPrefab = ItemPrefab;
    c->_quantity = _quantity;
    c->_waveCount = _waveCount;
    c->_waveDelay = _waveDelay;
    return c;
}

void QoroBhvCoinsFlyAnimCtrl::RemapReferences(const ReferenceMap& map) {
    RemapRef(TargetRect, map);
    RemapRef(ItemPrefab, map);
}
