/*
 * Prepares the asset system in two ways: from local data, with a hash provider and a download
 * folder set up before initialisation starts, or afresh from the settings file after the loaded
 * catalogs are dropped.
 */
#include "assets/LodexEx.h"

#include <filesystem>

#include "assets/RealInitOperation.h"
#include "assets/RemoteTextDataProvider.h"
#include "framework/FileUtility.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/Caching.h"
#include "platform/addressables/RuntimeSettings.h"
#include "platform/engine/PlayerPrefs.h"

using namespace platform;

AsyncResultHandle<bool> LodexEx::LocalInitializeAsync() {
    auto provider = std::make_shared<RemoteTextDataProvider>();
    // Patch::OnUpdateViewReady sets this back to false before it asks for catalog updates.
    provider->DisableUpdate = true;
    std::filesystem::path settings = Addressables::RuntimePath() / "settings.json";
    std::error_code ec;
    // The hash path is the second catalog location, so a settings file that is absent, unreadable
    // or lists fewer than two leaves the provider's own value in place.
    if (std::filesystem::exists(settings, ec))
        if (auto s = RuntimeSettings::Load(settings.string()); s && s->CatalogLocations.size() > 1)
            provider->LocalHashPath = s->CatalogLocations[1].InternalId;
    // Downloads go under the run directory unless the host chose a folder.
    if (Caching::cachePath().empty()) {
        std::string root = FileUtility::DirRoot2Path();
        if (!root.empty()) Caching::set_cachePath((std::filesystem::path(root) / "ContentCache").string());
    }
    Addressables::AddResourceProvider(provider);
    return Addressables::InitializeAsync();
}

AsyncResultHandle<std::shared_ptr<const ContentCatalog>> LodexEx::RealInitializeAsync(
    const std::string& providerSuffix) {
    Addressables::ClearResourceLocators();
    PlayerPrefs::DeleteKey("LodexRuntimeDataPath");
    return RealInitOperation::Start((Addressables::RuntimePath() / "settings.json").string(), providerSuffix);
}
