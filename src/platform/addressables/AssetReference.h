#pragma once
#include <stdexcept>
#include <string>

#include "platform/addressables/Addressables.h"
#include "platform/addressables/GameObjectTemplate.h"

namespace platform {

// A key of the asset system, with the load made through it. Its runtime key
// is the key text.
class AssetReference {
public:
    explicit AssetReference(std::string key) : key_(std::move(key)) {}
    virtual ~AssetReference() = default;

    const std::string& RuntimeKey() const { return key_; }
    // The load made through this reference: empty before LoadAssetAsync and after ReleaseAsset.
    const AsyncOperationHandle<>& OperationHandle() const { return handle_; }
    bool IsValid() const { return handle_.IsValid(); }

    // One load per reference: a second one before ReleaseAsset is a misuse.
    template <class T = Object>
    AsyncOperationHandle<T> LoadAssetAsync() {
        if (handle_.IsValid()) throw std::logic_error("the asset reference " + key_ + " is loaded already");
        AsyncOperationHandle<T> h = Addressables::LoadAssetAsync<T>(key_);
        handle_ = h;
        return h;
    }
    AsyncOperationHandle<GameObject> InstantiateAsync(Transform* parent = nullptr) const {
        return Addressables::InstantiateAsync(key_, parent);
    }
    // Drops this reference's load; a reference that never loaded has nothing to drop.
    void ReleaseAsset() {
        Addressables::Release(handle_);
        handle_ = {};
    }
    bool ReleaseInstance(GameObject* instance) const { return Addressables::ReleaseInstance(instance); }

private:
    std::string key_;
    AsyncOperationHandle<> handle_;
};

template <class T>
class AssetReferenceT : public AssetReference {
public:
    using AssetReference::AssetReference;
    AsyncOperationHandle<T> LoadAssetAsync() { return AssetReference::LoadAssetAsync<T>(); }
};

using AssetReferenceGameObject = AssetReferenceT<GameObjectTemplate>;

}  // namespace platform
