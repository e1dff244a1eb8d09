/*
 * Hands out and takes back instances by template key. GetGameObj serves a model from a parked
 * group or starts a new instantiation, UnuseGameObj parks an instance, and CancelUngotGameObj
 * settles one that has not arrived yet. Clearing a group releases its parked instances first and
 * then passes its reference to IAssetReleaseSink. Apart from this, GenTask, Instant and
 * FinishInstant copy an asset for a callback that is found by its id.
 */
#include "assets/GameObjPool.h"

#include <vector>

#include "assets/AssetModel.h"
#include "assets/IAssetReleaseSink.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Time.h"

using namespace platform;

AsyncOperationHandle<GameObject> GameObjPool::UnusedGo::Peek() {
    // This way out leaves _updateTime alone: only parking an instance or taking a parked one
    // restarts the idle clock.
    if (_gos.empty()) return _assetRef->InstantiateAsync();
    _updateTime = Time::realtimeSinceStartup();
    AsyncOperationHandle<GameObject> h = std::move(_gos.front());
    _gos.pop_front();
    // The instance is still inactive, as Push left it; Peek does not switch it on.
    if (GameObject* go = h.Result()) go->transform()->SetParent(nullptr, true);
    return h;
}

void GameObjPool::UnusedGo::Push(const AsyncOperationHandle<GameObject>& handle, Transform* parent) {
    if (GameObject* go = handle.Result()) {
        go->transform()->SetParent(parent, true);
        go->SetActive(false);
    }
    _gos.push_back(handle);
    _updateTime = Time::realtimeSinceStartup();
}

void GameObjPool::UnusedGo::Clear() {
    for (auto& h : _gos) Addressables::Release(h);
    _gos.clear();
    IAssetReleaseSink::ReleaseLater(_assetRef);
}

bool GameObjPool::UnusedGo::PeriodClean(float curTime) {
    if (_gos.empty()) return true;
    // A group last touched at 100 s stays at 129 s and is cleared at 130 s.
    if (curTime - _updateTime < CLEAN_TIME) return false;
    Clear();
    return true;
}

void GameObjPool::GetGameObj(const std::string& assetPath, AssetModel* assetModel) {
    auto it = _unUsed.find(assetPath);
    if (it != _unUsed.end()) {
        assetModel->_assetRef = it->second->AssetRef();
        assetModel->Await(it->second->Peek());
        return;
    }
    // A key gets its group only when its first instance is parked.
    assetModel->_assetRef = std::make_shared<AssetReferenceGameObject>(assetPath);
    assetModel->Await(assetModel->_assetRef->InstantiateAsync());
}

void GameObjPool::UnuseGameObj(const std::shared_ptr<AssetReference>& aref, const AsyncOperationHandle<GameObject>& handle) {
    if (!aref) {  // nothing to key a group by
        Addressables::Release(handle);
        return;
    }
    // operator[] makes a null entry for a new key, and the next line fills it with this first
    // reference; later instances join that group.
    auto& group = _unUsed[aref->RuntimeKey()];
    if (!group) group = std::make_unique<UnusedGo>(aref);
    group->Push(handle, CachedTrans());
}

void GameObjPool::CancelUngotGameObj(std::shared_ptr<AssetReference> aref, AsyncOperationHandle<GameObject> handle,
                                     bool reserve) {
    // Settled before the instance arrives: it is parked only if its key has no group at this
    // moment, otherwise it is released on arrival.
    bool park = reserve && aref && !_unUsed.count(aref->RuntimeKey());
    Ref<GameObjPool> self(this);
    handle.AddCompleted([self, aref, park](const AsyncOperationHandle<GameObject>& h) {
        bool ok = h.Status() == AsyncOperationStatus::Succeeded;
        if (park) {
            if (ok && self) self->UnuseGameObj(aref, h);
            else if (ok) Addressables::Release(h);  // the pool went away meanwhile
            return;
        }
        if (ok) Addressables::Release(h);
        IAssetReleaseSink::ReleaseLater(aref);
    });
}

void GameObjPool::Clear() {
    for (auto& [key, group] : _unUsed) group->Clear();
    _unUsed.clear();
}

Routine GameObjPool::PeriodClean() {
    co_await NextFrame{};
    float now = Time::realtimeSinceStartup();
    // Keys are gathered first, because erasing inside the range-for would invalidate its iterator.
    std::vector<std::string> drop;
    for (auto& [key, group] : _unUsed)
        if (group->PeriodClean(now)) drop.push_back(key);
    for (const auto& key : drop) _unUsed.erase(key);
}

Transform* GameObjPool::CachedTrans() {
    if (!_cachedTrans) _cachedTrans = transform();
    return _cachedTrans.get();
}

const GameObjPool::UnusedGo* GameObjPool::Group(const std::string& key) const {
    auto it = _unUsed.find(key);
    return it == _unUsed.end() ? nullptr : it->second.get();
}

GoCallback* GameObjPool::GenTask(const std::string& resPath, GoCallback::OnGameObjGot cb) {
    GoCallback* task = GoCallback::Gen(std::move(cb), resPath);
    _goTasks[task->Id()] = task;
    return task;
}

Routine GameObjPool::Instant(uint64_t id, Object* asset) {
    // The asset may be destroyed during the one-frame wait; the callback then gets null instead of
    // a copy.
    Ref<Object> source(asset);
    co_await NextFrame{};
    auto* go = dynamic_cast<GameObject*>(source.get());
    FinishInstant(id, go ? platform::Instantiate(go) : nullptr);
}

void GameObjPool::FinishInstant(uint64_t id, GameObject* go) {
    // The callback runs before the removal, since Get must still find the record.
    if (GoCallback* task = GoCallback::Get(id)) task->Do(go);
    if (_goTasks.erase(id)) GoCallback::Remove(id);
    _instanters.erase(id);
}
