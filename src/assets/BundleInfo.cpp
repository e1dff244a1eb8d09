/*
 * Converts a package entry between its text line and its fields. ParseString reads the fields by
 * position, and ToString writes them back in the same order.
 */
#include "assets/BundleInfo.h"

#include <stdexcept>

#include "assets/X_VER.h"

namespace {

std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    for (size_t start = 0;;) {
        size_t at = text.find(sep, start);
        // Empty pieces are kept so that positions hold: "a,,b" gives three pieces, and an empty
        // text gives one empty piece.
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

}  // namespace

std::unique_ptr<BundleInfo> BundleInfo::ParseString(std::string_view infoStr) {
    if (infoStr.empty()) return nullptr;
    std::vector<std::string_view> fields = Split(infoStr, SEP1);
    if (fields.size() < 3) return nullptr;
    std::vector<std::string_view> main = Split(fields[1], SEP2);
    if (main.size() < 2) throw std::invalid_argument("bundle line without a type: " + std::string(infoStr));
    auto info = std::make_unique<BundleInfo>();
    info->Path = std::string(fields[0]);
    info->MainName = std::string(main[0]);
    int32_t type = 0;
    // A type that is no number becomes OBJECT instead of failing the line; a number is taken
    // without a range check, which GetAssetType makes up for.
    info->Type = ParseInt32(main[1], type) ? static_cast<AssetType>(type) : AssetType::OBJECT;
    // Splitting an empty field would give one dependency with an empty name, so Depends stays
    // unset instead.
    if (!fields[2].empty()) {
        std::vector<std::string> deps;
        for (std::string_view d : Split(fields[2], SEP2)) deps.emplace_back(d);
        info->Depends = std::move(deps);
    }
    return info;
}

const char* BundleInfo::GetAssetType() const {
    int t = static_cast<int>(Type);
    return t >= 0 && t < static_cast<int>(TYPES.size()) ? TYPES[static_cast<size_t>(t)] : TYPES[0];
}

std::string BundleInfo::ToString() const {
    // The second ':' is written even without dependencies, since ParseString needs three fields,
    // as in "p:m,1:".
    std::string s = Path + SEP1 + MainName + SEP2 + std::to_string(static_cast<int>(Type)) + SEP1;
    if (Depends)
        for (size_t i = 0; i < Depends->size(); ++i) {
            if (i) s += SEP2;
            s += (*Depends)[i];
        }
    return s;
}
