#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/addressables/AsyncOperationHandle.h"
#include "platform/addressables/ContentCatalog.h"
#include "platform/engine/GameObject.h"

namespace platform {

class AddressablesRunner;

// The asset system over one content folder. Assets and templates are loaded
// by catalog key; a load or instantiation completes on a later frame, or at
// once when the key is loaded already. Every load and every instance holds
// one count on its key; the asset is unloaded when the last one is released.
// Main thread only.
class Addressables {
public:
    // Builds an asset from its file's bytes; throws std::runtime_error on bad data.
    using AssetLoader = std::function<std::unique_ptr<Object>(const std::string& key, std::string bytes)>;

    // Reads the folder's settings and catalog; logs and answers false when
    // they cannot be read. Loaded assets stay loaded.
    static bool Initialize(const std::filesystem::path& contentRoot);
    static bool IsInitialized();
    static const ContentCatalog& Catalog();

    // A load of the asset under `key`; it fails unless the asset is a T.
    template <class T = Object>
    static AsyncOperationHandle<T> LoadAssetAsync(const std::string& key) {
        return AsyncOperationHandle<T>(StartLoad(key, TypeNameOf<T>(), [](const Object* o) {
            return dynamic_cast<const T*>(o) != nullptr;
        }));
    }
    // A new instance of the template under `key`, made under `parent` (null:
    // a root of the active scene).
    static AsyncOperationHandle<GameObject> InstantiateAsync(const std::string& key, Transform* parent = nullptr);

    // Gives up a load or an instance (destroying it). Idempotent; an empty or
    // failed handle holds nothing. A handle released before it completes
    // never calls back, and what it would have brought is dropped.
    static void Release(const AsyncOperationHandle<>& handle);
    // Releases an instance made by InstantiateAsync; false when it is not one
    // or was released already.
    static bool ReleaseInstance(GameObject* instance);

    // Kinds of asset by the catalog's type name; the platform's own are built in.
    static void RegisterAssetType(const std::string& typeName, AssetLoader loader);

    // Counters for tests and diagnostics.
    static int LoadedKeyCount();          // keys whose asset is in memory
    static int LiveInstanceCount();       // instances made and not released
    static int ReferenceCount(const std::string& key);

    // Forgets the catalog, every asset, instance and pending operation, and
    // the registered asset types.
    static void ResetForTests();

private:
    friend class AddressablesRunner;
    using Accepts = bool (*)(const Object*);

    template <class T>
    static const char* TypeNameOf() {
        if constexpr (requires { T::kTypeName; }) return T::kTypeName;
        else return "Object";
    }
    static std::shared_ptr<AsyncOperation> StartLoad(const std::string& key, const char* typeName, Accepts accepts);
    static void Pump();  // once a frame, from the system's runner
};

}  // namespace platform
