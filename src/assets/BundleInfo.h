#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetType.h"

// One package of the bundle table: its path, main asset and kind, and the
// packages it depends on. A line reads path:mainName,type:dep1,dep2,...
class BundleInfo {
  public:
    static constexpr char SEP1 = ':';
    static constexpr char SEP2 = ',';
    // The engine's asset kinds by the first ten AssetType values.
    static constexpr std::array<const char*, 10> TYPES = {
        "Object",    "GameObject", "Texture2D",      "Material",         "AnimationClip",
        "AudioClip", "Font",       "BundleManifest", "ScriptableObject", "Shader"};
    // The main-asset name every package manifest has.
    static constexpr const char* MANIFEST_MAIN_NAME = "BundleManifest";

    std::string Path;
    std::string MainName;
    AssetType Type = AssetType::OBJECT;
    std::optional<std::vector<std::string>> Depends;

    // Null for an empty text or fewer than three fields; throws
    // std::invalid_argument when the second field has no ',' before the type.
    static std::unique_ptr<BundleInfo> ParseString(std::string_view infoStr);
    // The engine kind of Type; types outside 0 to 9 give the first kind.
    const char* GetAssetType() const;
    std::string ToString() const;
};
