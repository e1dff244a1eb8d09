#pragma once
#include <memory>
#include <string>

#include "platform/addressables/TextDataProvider.h"

// The catalog-hash provider of the start-up update: while DisableUpdate is
// set it answers from the local hash file, so that starting needs no network.
class RemoteTextDataProvider : public platform::TextDataProvider {
  public:
    bool DisableUpdate = false;
    // The local catalog-hash file, as an internal id of the asset system.
    std::string LocalHashPath;

    void Provide(const std::shared_ptr<platform::ProvideHandle>& request) override;
    // The local hash file's text, or "remote text" when there is none.
    void LoadLocalHash(const std::shared_ptr<platform::ProvideHandle>& request);
};
