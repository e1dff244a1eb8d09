#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/addressables/AssetReference.h"
#include "platform/engine/GameObject.h"

// The handle of one instance of an object template, got from the instance
// pool and given back to it (or released) when its user is done.
class AssetModel {
public:
    using OnLoaded = std::function<void()>;

    explicit AssetModel(std::string modelRes) : _modelRes(std::move(modelRes)) {}
    AssetModel(const AssetModel&) = delete;
    AssetModel& operator=(const AssetModel&) = delete;
    // A handle dropped while its instance is on the way must not be called back.
    ~AssetModel();

    // Gets an instance for the key; onLoaded (may be empty) is called once in
    // every case, before Load returns for a parked instance.
    void Load(OnLoaded onLoaded);
    void OnCompleted(const platform::AsyncOperationHandle<platform::GameObject>& handle);
    // Gives the instance up: parked for reuse when reserve is true and the pool
    // exists, else released.
    void Release(bool reserve);

    const std::string& ModelRes() const { return _modelRes; }
    platform::GameObject* GameObj() const { return _gameObj.get(); }
    platform::Transform* Trans() const { return _trans.get(); }
    platform::Transform* Parent() const { return _parent.get(); }
    void SetParent(platform::Transform* parent) { _parent = parent; }
    const std::shared_ptr<platform::AssetReference>& AssetRef() const { return _assetRef; }
    void SetAssetRef(std::shared_ptr<platform::AssetReference> ref) { _assetRef = std::move(ref); }
    const platform::AsyncOperationHandle<platform::GameObject>& AsyncOp() const { return _asyncOp; }
    void SetAsyncOp(platform::AsyncOperationHandle<platform::GameObject> op) { _asyncOp = std::move(op); }

private:
    friend class GameObjPool;
    // Takes the instantiation handle and calls OnCompleted when it is done (at once if it is).
    void Await(platform::AsyncOperationHandle<platform::GameObject> handle);
    void Detach();

    std::string _modelRes;
    platform::Ref<platform::GameObject> _gameObj;
    platform::Ref<platform::Transform> _trans;
    platform::Ref<platform::Transform> _parent;
    std::shared_ptr<platform::AssetReference> _assetRef;
    platform::AsyncOperationHandle<platform::GameObject> _asyncOp;
    int _token = 0;  // OnCompleted's place in the handle's completion event
    OnLoaded _onLoaded;
};
