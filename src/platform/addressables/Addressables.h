#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/addressables/AsyncOperationHandle.h"
#include "platform/addressables/AsyncResultHandle.h"
#include "platform/addressables/ContentCatalog.h"
#include "platform/addressables/ContentTransport.h"
#include "platform/addressables/ResourceLocation.h"
#include "platform/addressables/RuntimeSettings.h"
#include "platform/addressables/TextDataProvider.h"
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
    // they cannot be read. Loaded assets stay loaded. The folder becomes the
    // runtime path. A catalog downloaded earlier from the content server is
    // used instead of the folder's own while it is intact and was made over
    // this same local catalog.
    static bool Initialize(const std::filesystem::path& contentRoot);
    // Where the pack step wrote the files it makes from a content folder's
    // sources: a catalog path "gen/NAME" that the folder itself lacks is read
    // from this folder's NAME. Empty (the default) for none.
    static void SetGeneratedPath(std::filesystem::path path);
    static bool IsInitialized();
    static const ContentCatalog& Catalog();

    // --- The runtime folder, providers and the content server.

    static const std::filesystem::path& RuntimePath();
    static void SetRuntimePath(std::filesystem::path path);
    // An internal id with "{RuntimePath}" replaced and a relative id taken
    // from the runtime folder; empty when it would lead outside that folder.
    static std::string ResolveInternalId(const std::string& internalId);
    // Initialize over the runtime path, on a later frame.
    static AsyncResultHandle<bool> InitializeAsync(bool autoReleaseHandle = true);
    // A runtime settings file, read on a later frame; none when it cannot be read.
    static AsyncResultHandle<std::optional<RuntimeSettings>> LoadRuntimeSettingsAsync(
        const std::string& path);
    // Forgets the catalog (loaded assets stay); loads by key fail until one is installed.
    static void ClearResourceLocators();
    static void InstallCatalog(ContentCatalog catalog);

    static void AddResourceProvider(std::shared_ptr<ResourceProvider> provider);
    static const std::vector<std::shared_ptr<ResourceProvider>>& ResourceProviders();
    // How remote files are fetched; the default uses the engine's web requests.
    static void SetTransport(std::unique_ptr<ContentTransport> transport);
    static ContentTransport& Transport();

    // The ids of the catalogs the content server has a different version of
    // (its catalog hash, asked through the first registered text provider).
    static AsyncResultHandle<std::vector<std::string>> CheckForCatalogUpdates(bool autoReleaseHandle = true);
    // Downloads the server's catalog and checks it against the hash of the
    // last check. It does not go into use yet: it is pending, and label
    // lookups, download sizes and downloads see it while loads keep to the
    // catalog in use, so that its bundles can arrive first.
    static AsyncResultHandle<bool> UpdateCatalogs(std::vector<std::string> catalogs,
                                                  bool autoReleaseHandle = true);
    static bool HasPendingCatalog();
    // The catalog hash the content server gave at the last check, as given.
    static const std::string& RemoteCatalogHash();
    // Puts the pending catalog in use for this start, on trial, when every
    // remote bundle of `required` is in the cache and intact; otherwise drops
    // it (logged): the catalog in use stays, and a later start checks again.
    // True when the pending catalog went into use. Later starts keep to the
    // catalog in use before it until ConfirmCatalogInUse.
    static bool UseCatalogUpdate(const std::vector<ResourceLocation>& required);
    static bool HasCatalogOnTrial();
    // The catalog on trial started the scripts: later starts use it, and the
    // cache keeps only its bundles and those of the catalog before it. False
    // when no catalog is on trial.
    static bool ConfirmCatalogInUse();
    // The start on the catalog on trial failed: later starts fall back to the
    // catalog in use before it (logged with `reason`), and do not take the
    // same update again while the server offers it. False when no catalog is
    // on trial.
    static bool RefuseCatalogOnTrial(const std::string& reason);
    // Every location with the label, by key; an unknown label gives none.
    static AsyncResultHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(
        const std::string& label);
    // Bytes still to download before the location can load: its remote
    // bundle's size unless that bundle is in the cache and intact.
    static AsyncResultHandle<int64_t> GetDownloadSizeAsync(const ResourceLocation& location);
    // Downloads the remote bundles of the locations that are not cached; a
    // bundle whose SHA-256 differs from the catalog's is refused and fails
    // the download. Progress is by bytes.
    static AsyncResultHandle<bool> DownloadDependenciesAsync(std::vector<ResourceLocation> locations,
                                                             bool autoReleaseHandle = false);
    template <class V>
    static void Release(const AsyncResultHandle<V>& handle) {
        if (handle.operation()) handle.operation()->MarkReleased();
    }

    // A load of the asset under `key`; it fails unless the asset is a T.
    template <class T = Object>
    static AsyncOperationHandle<T> LoadAssetAsync(const std::string& key) {
        return AsyncOperationHandle<T>(StartLoad(
            key, TypeNameOf<T>(), [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }));
    }
    // A new instance of the template under `key`, made under `parent` (null:
    // a root of the active scene).
    static AsyncOperationHandle<GameObject> InstantiateAsync(const std::string& key,
                                                             Transform* parent = nullptr);

    // Gives up a load or an instance (destroying it). Idempotent; an empty or
    // failed handle holds nothing. A handle released before it completes
    // never calls back, and what it would have brought is dropped.
    static void Release(const AsyncOperationHandle<>& handle);
    // Releases an instance made by InstantiateAsync; false when it is not one
    // or was released already.
    static bool ReleaseInstance(GameObject* instance);

    // Kinds of asset by the catalog's type name; the platform's own are built in.
    static void RegisterAssetType(const std::string& typeName, AssetLoader loader);

    // A loaded asset of kind T by its name (its key unless the file named
    // it), or null.
    template <class T>
    static T* FindLoaded(const std::string& name) {
        T* found = nullptr;
        ForEachLoaded([&](Object* o) {
            auto* t = dynamic_cast<T*>(o);
            if (t && t->name() == name) found = t;
            return found == nullptr;
        });
        return found;
    }

    // Counters for tests and diagnostics.
    static int LoadedKeyCount();     // keys whose asset is in memory
    static int LiveInstanceCount();  // instances made and not released
    static int ReferenceCount(const std::string& key);

    // Forgets the catalog, every asset, instance and pending operation, and
    // the registered asset types.
    static void ResetForTests();

  private:
    friend class AddressablesRunner;
    friend struct AddressablesRemoteAccess;
    using Accepts = bool (*)(const Object*);

    template <class T>
    static const char* TypeNameOf() {
        if constexpr (requires { T::kTypeName; })
            return T::kTypeName;
        else
            return "Object";
    }
    static std::shared_ptr<AsyncOperation> StartLoad(const std::string& key, const char* typeName,
                                                     Accepts accepts);
    static void Pump();  // once a frame, from the system's runner
    static void EnsureRunner();
    static void ForEachLoaded(const std::function<bool(Object*)>& visit);  // until visit answers false
    // The remote side, in AddressablesRemote.cpp.
    static void Defer(std::function<void()> step);  // runs on a later frame
    static void PumpRemote();
    static void ResetRemote();
    static std::string ReadRemoteEntry(const CatalogEntry& entry, const CatalogBundle& bundle);
    static std::optional<ContentCatalog> CachedCatalogOver(const ContentCatalog& local);
};

}  // namespace platform
