#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One catalog location of the runtime settings: an id and where to find it.
struct CatalogLocationData {
    std::string Id;
    std::string InternalId;
};

// The content folder's "settings.json": the catalog locations (the local
// catalog first, then the local catalog hash) and the address of the content
// server, empty when the content is local only.
struct RuntimeSettings {
    std::vector<CatalogLocationData> CatalogLocations;
    std::string RemoteLoadPath;

    // None (logged) when the file is missing or not of this shape.
    static std::optional<RuntimeSettings> Load(const std::string& path);
    static std::optional<RuntimeSettings> Parse(const std::string& json, std::string* error = nullptr);
};

}  // namespace platform
