/*
 * Carries one template instance from request to give-up. Load asks the pool, or instantiates
 * directly when there is none; Await follows a handle, and OnCompleted stores the instance and its
 * transform before telling the user. Release covers both an instance that has arrived and one
 * still on its way.
 */
#include "assets/AssetModel.h"

#include "assets/AssetModelFactory.h"
#include "assets/GameObjPool.h"
#include "assets/IAssetReleaseSink.h"
#include "framework/EzDebug.h"

using namespace platform;

AssetModel::~AssetModel() { Detach(); }

void AssetModel::Load(OnLoaded onLoaded) {
    _onLoaded = std::move(onLoaded);
    if (AssetModelFactory::IsBlank(_modelRes)) {
        EzDebug::LogError("try load asset model error empty modelRes");
        if (_onLoaded) _onLoaded();
        return;
    }
    if (GameObjPool* pool = GameObjPool::Instance()) return pool->GetGameObj(_modelRes, this);
    // Without a pool the template is instantiated directly, as for a key with no group.
    _assetRef = std::make_shared<AssetReferenceGameObject>(_modelRes);
    Await(_assetRef->InstantiateAsync());
}

void AssetModel::Await(AsyncOperationHandle<GameObject> handle) {
    // _token belongs to the old handle, so that subscription must go before _asyncOp is
    // overwritten.
    Detach();
    _asyncOp = std::move(handle);
    if (_asyncOp.IsDone()) return OnCompleted(_asyncOp);
    _token = _asyncOp.AddCompleted([this](const AsyncOperationHandle<GameObject>& h) { OnCompleted(h); });
}

void AssetModel::Detach() {
    if (_token && _asyncOp.IsValid() && !_asyncOp.IsDone()) _asyncOp.RemoveCompleted(_token);
    _token = 0;
}

void AssetModel::OnCompleted(const AsyncOperationHandle<GameObject>& handle) {
    _token = 0;
    _gameObj = handle.Result();
    if (GameObject* go = _gameObj.get()) {
        _trans = go->transform();
        go->SetActive(true);
    } else {
        EzDebug::LogError("load asset model {0} error with exception {1}", _modelRes, handle.OperationException());
    }
    // Runs on failure too, with GameObj() null, so the user has to check it.
    if (_onLoaded) _onLoaded();
}

void AssetModel::Release(bool reserve) {
    _trans.reset();
    GameObjPool* pool = GameObjPool::Instance();
    if (GameObject* go = _gameObj.get()) {
        if (reserve && pool) {
            pool->UnuseGameObj(_assetRef, _asyncOp);
        } else {
            Addressables::ReleaseInstance(go);
            // The instance goes at once, while the template's reference goes separately to the
            // release sink.
            IAssetReleaseSink::ReleaseLater(_assetRef);
        }
        // Cleared so that a second Release does not give the same instance back twice.
        _gameObj.reset();
    }
    if (_asyncOp.IsValid() && !_asyncOp.IsDone()) {
        // Unsubscribing comes first, so the abandoned load cannot reach OnCompleted later.
        Detach();
        if (pool) pool->CancelUngotGameObj(_assetRef, _asyncOp, reserve);
        else Addressables::Release(_asyncOp);  // dropped when it arrives
        _assetRef.reset();
        _asyncOp = {};
    }
}
