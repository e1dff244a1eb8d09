#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/addressables/AsyncResultHandle.h"
#include "platform/addressables/ContentCatalog.h"
#include "platform/addressables/RuntimeSettings.h"

// An initialisation from a runtime settings file: the first of its main
// content catalogs that loads becomes the asset system's catalog.
class RealInitOperation : public std::enable_shared_from_this<RealInitOperation> {
  public:
    using Locator = std::shared_ptr<const platform::ContentCatalog>;

    // Starts loading the settings; the operation runs once they arrived.
    static platform::AsyncResultHandle<Locator> Start(const std::string& runtimeDataPath,
                                                      std::string providerSuffix);

    // The settings load's fraction while it is held, else 0.
    float Progress() const;
    void Execute();

  private:
    RealInitOperation() = default;
    void Finish(Locator locator, const std::string& error);

    platform::AsyncResultHandle<std::optional<platform::RuntimeSettings>> _runtimeTimeDataOp;
    std::string _providerSuffix;
    std::string _runtimeDataPath;
    std::shared_ptr<platform::AsyncResult<Locator>> _op;
};
