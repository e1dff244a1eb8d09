#pragma once
#include <memory>
#include <string>

#include "platform/addressables/AsyncResultHandle.h"
#include "platform/addressables/ContentCatalog.h"

// The start-up update's ways into the asset system's initialisation.
class LodexEx {
  public:
    // Initialises from local data only: a RemoteTextDataProvider answering
    // the catalog-hash request from the local hash file is added first.
    static platform::AsyncResultHandle<bool> LocalInitializeAsync();
    // Forgets the catalogs and the preference "LodexRuntimeDataPath" and
    // initialises from "settings.json" under the runtime path.
    static platform::AsyncResultHandle<std::shared_ptr<const platform::ContentCatalog>> RealInitializeAsync(
        const std::string& providerSuffix);
};
