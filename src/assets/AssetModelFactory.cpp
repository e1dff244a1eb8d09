/*
 * Turns resource names into asset keys through ResNameRedirect and remembers each answer, so a
 * name is redirected once until the cache is cleared.
 */
#include "assets/AssetModelFactory.h"

#include <algorithm>
#include <cctype>

#include "assets/AssetModel.h"
#include "assets/ResNameRedirect.h"

std::string AssetModelFactory::GetAssetPath(const std::string& res) {
    if (res.empty()) return res;
    auto it = assetPathCache_.find(res);
    if (it != assetPathCache_.end()) return it->second;
    return assetPathCache_[res] = ResNameRedirect::GetRedirectName(res);
}

std::unique_ptr<AssetModel> AssetModelFactory::CreateModel(const std::string& res) {
    return std::make_unique<AssetModel>(GetAssetPath(res));
}

bool AssetModelFactory::IsBlank(std::string_view res) {
    // all_of holds for an empty range, which makes an empty key blank; unsigned char keeps isspace
    // defined for bytes above 127.
    return std::all_of(res.begin(), res.end(), [](unsigned char c) { return std::isspace(c); });
}
