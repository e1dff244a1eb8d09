#include "assets/RealInitOperation.h"

#include <fstream>
#include <sstream>

#include "platform/addressables/Addressables.h"
#include "platform/engine/Debug.h"
#include "platform/text/Format.h"

using namespace platform;

namespace {

constexpr const char* kMainCatalogId = "LodexMainContentCatalog";

}  // namespace

AsyncResultHandle<RealInitOperation::Locator> RealInitOperation::Start(const std::string& runtimeDataPath,
                                                                       std::string providerSuffix) {
    std::shared_ptr<RealInitOperation> self(new RealInitOperation());
    self->_providerSuffix = std::move(providerSuffix);
    self->_runtimeDataPath = runtimeDataPath;
    self->_op = std::make_shared<AsyncResult<Locator>>();
    self->_runtimeTimeDataOp = Addressables::LoadRuntimeSettingsAsync(runtimeDataPath);
    // The settings handle keeps the operation alive until it has run.
    self->_runtimeTimeDataOp.AddCompleted([self](const auto&) { self->Execute(); });
    return AsyncResultHandle<Locator>(self->_op);
}

float RealInitOperation::Progress() const {
    return _runtimeTimeDataOp.IsValid() ? _runtimeTimeDataOp.PercentComplete() : 0.0f;
}

void RealInitOperation::Finish(Locator locator, const std::string& error) {
    if (locator) {
        _op->Complete(std::move(locator));
    } else {
        _op->Fail(error);
    }
}

void RealInitOperation::Execute() {
    const std::optional<RuntimeSettings>& settings = _runtimeTimeDataOp.Result();
    if (!settings) {
        std::string text =
            Format("Lodex - RealInit Unable to load runtime data at location {0}.", _runtimeDataPath);
        Debug::LogWarning(text);
        return Finish(nullptr, text);
    }
    RuntimeSettings data = *settings;
    Addressables::Release(_runtimeTimeDataOp);
    std::vector<CatalogLocationData> catalogs;
    for (const CatalogLocationData& l : data.CatalogLocations)
        if (l.Id == kMainCatalogId) catalogs.push_back(l);
    if (catalogs.empty()) {
        std::string text = "Lodex - RealInit Unable to find any catalog locations in the runtime data.";
        Debug::LogWarning(text);
        return Finish(nullptr, text);
    }
    std::string lastError;
    for (const CatalogLocationData& l : catalogs) {
        std::string path = Addressables::ResolveInternalId(l.InternalId);
        std::ifstream in(path, std::ios::binary);
        if (path.empty() || !in) {
            lastError = "cannot read the catalog " + l.InternalId;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        try {
            auto catalog = std::make_shared<ContentCatalog>(
                ContentCatalog::Parse(Addressables::RuntimePath(), text.str()));
            Addressables::InstallCatalog(*catalog);
            return Finish(catalog, {});
        } catch (const std::exception& e) {
            lastError = e.what();
        }
    }
    Debug::LogWarning("Lodex - RealInit initialization failed.");
    Finish(nullptr, lastError.empty() ? "LoadContentCatalogInternal" : lastError);
}
