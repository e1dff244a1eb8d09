#pragma once
#include <functional>
#include <memory>
#include <string>

#include "assets/AssetModelFactory.h"
#include "assets/IAssetReleaseSink.h"
#include "framework/EzDebug.h"
#include "platform/addressables/AssetReference.h"

// The handle of one asset of type T loaded by key. Releasing it hands its
// reference to the delayed-release queue (or releases it at once without one).
template <class T>
class AssetObj {
public:
    using OnLoadFn = std::function<void(T*)>;

    AssetObj() = default;
    AssetObj(const AssetObj&) = delete;
    AssetObj& operator=(const AssetObj&) = delete;
    // A handle dropped while loading must not be called back.
    ~AssetObj() { Detach(); }

    // Starts loading `res`; onLoad (may be empty) gets the asset, or null on
    // failure, exactly once, and before Load returns when it is loaded already.
    void Load(const std::string& res, OnLoadFn onLoad) {
        if (AssetModelFactory::IsBlank(res)) {
            EzDebug::LogError("load asset error empty res");
            if (onLoad) onLoad(nullptr);
            return;
        }
        // An earlier load of this holder would otherwise stay loaded for good,
        // and its late completion would land in this load's fields.
        Detach();
        if (_assertRef) IAssetReleaseSink::ReleaseLater(std::move(_assertRef));
        _onLoad = std::move(onLoad);
        _res = res;
        _assertRef = std::make_shared<platform::AssetReferenceT<T>>(AssetModelFactory::GetAssetPath(res));
        _asyncOp = _assertRef->LoadAssetAsync();
        // At once when already loaded (no token then, and the callback may have
        // started another load of this holder).
        if (int t = _asyncOp.AddCompleted([this](const platform::AsyncOperationHandle<T>& h) { OnCompleted(h); }))
            _token = t;
    }

    // Gives the asset up; safe at any time and more than once. A load still
    // on its way never calls back.
    void Release() {
        _asset = nullptr;
        Detach();
        if (!_assertRef) return;
        IAssetReleaseSink::ReleaseLater(std::move(_assertRef));
        _assertRef.reset();
        _asyncOp = {};
    }

    void OnCompleted(const platform::AsyncOperationHandle<T>& handle) {
        _token = 0;
        if (handle.Status() == platform::AsyncOperationStatus::Succeeded) {
            _asset = handle.Result();
            if (_onLoad) _onLoad(_asset);
        } else {
            EzDebug::LogError("load asset {0} error with exception {1}", _res, handle.OperationException());
            if (_onLoad) _onLoad(nullptr);
        }
    }
    // Completion without delivery: the reference goes straight to the queue.
    void OnDelayCompleted(const platform::AsyncOperationHandle<T>&) {
        _token = 0;
        IAssetReleaseSink::ReleaseLater(std::move(_assertRef));
        _assertRef.reset();
        _asyncOp = {};
    }

    bool IsDone() const { return _asyncOp.IsDone(); }
    const std::string& Res() const { return _res; }
    void SetRes(std::string res) { _res = std::move(res); }
    T* Asset() const { return _asset; }
    void SetAsset(T* asset) { _asset = asset; }
    const OnLoadFn& OnLoad() const { return _onLoad; }
    void SetOnLoad(OnLoadFn onLoad) { _onLoad = std::move(onLoad); }

private:
    void Detach() {
        if (_token && _asyncOp.IsValid() && !_asyncOp.IsDone()) _asyncOp.RemoveCompleted(_token);
        _token = 0;
    }

    std::shared_ptr<platform::AssetReferenceT<T>> _assertRef;
    platform::AsyncOperationHandle<T> _asyncOp;
    int _token = 0;  // OnCompleted's place in the handle's completion event
    OnLoadFn _onLoad;
    std::string _res;
    T* _asset = nullptr;
};
