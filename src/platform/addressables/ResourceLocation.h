#pragma once
#include <string>

namespace platform {

// Where one addressable asset lives: its key, its file (inside its bundle or
// the content folder), its kind and the bundle that has to be present first.
struct ResourceLocation {
    std::string PrimaryKey;
    std::string InternalId;
    std::string ResourceType;
    std::string Bundle;

    bool operator==(const ResourceLocation&) const = default;
};

}  // namespace platform
