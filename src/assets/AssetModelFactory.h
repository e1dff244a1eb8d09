#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class AssetModel;

// The key cache every asset key passes through on its way to the asset system.
class AssetModelFactory {
public:
    // The key to use for `res`; an empty res is answered unchanged and not cached.
    static std::string GetAssetPath(const std::string& res);
    // A template-instance handle for the key of `res`; nothing is loaded yet.
    static std::unique_ptr<AssetModel> CreateModel(const std::string& res);

    // An empty key, or one of white space only, names nothing.
    static bool IsBlank(std::string_view res);

    static const std::unordered_map<std::string, std::string>& assetPathCache() { return assetPathCache_; }
    static void ResetForTests() { assetPathCache_.clear(); }

private:
    static inline std::unordered_map<std::string, std::string> assetPathCache_;
};
