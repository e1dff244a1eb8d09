#include "assets/BundleMgr.h"

#include "assets/GameObjPool.h"
#include "platform/engine/Time.h"

using namespace platform;

void BundleMgr::AddDelete(std::shared_ptr<AssetReference> asset) {
    if (!asset) return;
    _waitingDelBundles.emplace_back(std::move(asset), Time::realtimeSinceStartup() + DEL_TIME);
}

void BundleMgr::Update() {
    if (!IsInstance()) return;
    // Scaled time: while the game is frozen no pass starts.
    _clearDeltaTime += Time::deltaTime();
    if (_clearDeltaTime <= CLEAR_PERIOD) return;
    _clearDeltaTime = 0;
    if (GameObjPool* pool = GameObjPool::Instance()) pool->StartCoroutine(pool->PeriodClean());
    StartCoroutine(TryDelete());
}

Routine BundleMgr::TryDelete() {
    co_await NextFrame{};
    float now = Time::realtimeSinceStartup();
    while (!_waitingDelBundles.empty() && now > _waitingDelBundles.front().DelTime) {
        auto ref = std::move(_waitingDelBundles.front().Reference);
        _waitingDelBundles.pop_front();
        ref->ReleaseAsset();
    }
}

void BundleMgr::GC(bool delNoRef) {
    if (delNoRef) DeleteNoRefBundles();
    // The headless asset system frees an asset as soon as its last count goes,
    // so there are no unreferenced assets to unload and no memory to collect.
}

void BundleMgr::DeleteNoRefBundles() {
    std::deque<AssetReferenceHolder> all;
    all.swap(_waitingDelBundles);
    for (auto& e : all) e.Reference->ReleaseAsset();
}
