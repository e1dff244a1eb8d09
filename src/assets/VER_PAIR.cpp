#include "assets/VER_PAIR.h"

#include <cctype>
#include <vector>

#include "platform/text/Format.h"

namespace {

std::vector<std::string_view> SplitBlanks(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) parts.push_back(line.substr(start, i - start));
    }
    return parts;
}

bool IsSha256Hex(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

bool VER_PAIR::FromStr(std::string_view line) {
    std::vector<std::string_view> parts = SplitBlanks(line);
    if (parts.size() < 2) return false;
    std::string_view range = parts[0];
    size_t dash = range.find('-');
    if (dash == std::string_view::npos || range.find('-', dash + 1) != std::string_view::npos) return false;
    X_VER from, to;
    if (!from.FromStr(TrimBlanks(range.substr(0, dash))) || !to.FromStr(TrimBlanks(range.substr(dash + 1))))
        return false;
    if (from.IsInvalid() || to.IsInvalid()) return false;
    constexpr std::string_view kUrl = "url=";
    bool bundle = parts[1].rfind(kUrl, 0) == 0;
    int64_t bytes = 0;
    std::string address;
    if (bundle) {
        address = std::string(parts[1].substr(kUrl.size()));
        // The address is handed out to be opened or downloaded: web addresses only
        // (none at all asks for a manual update).
        if (!address.empty() && address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0)
            return false;
    } else if (!ParseInt64(parts[1], bytes)) {
        return false;
    }
    // The digest token is pulled out first, so the force flag keeps its place
    // after the size whether a digest is given or not.
    constexpr std::string_view kSha = "sha256=";
    std::string digest;
    std::vector<std::string_view> rest;
    for (size_t i = 2; i < parts.size(); ++i) {
        if (parts[i].rfind(kSha, 0) != 0) {
            rest.push_back(parts[i]);
            continue;
        }
        if (!digest.empty() || !IsSha256Hex(parts[i].substr(kSha.size()))) return false;
        digest = std::string(parts[i].substr(kSha.size()));
        for (char& c : digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    int32_t force = 0;
    if (!rest.empty() && !ParseInt32(rest[0], force)) force = 0;
    verFrom = from;
    verTo = to;
    isBundle = bundle;
    size = bundle ? 0 : bytes;
    url = std::move(address);
    forceUpdate = force;
    sha256 = std::move(digest);
    return true;
}

std::string VER_PAIR::GenZipFileName() const {
    if (IsInvalidated()) return {};
    return platform::Format("{0}.{1}.{2}-{3}.{4}.{5}.zip", verFrom.iVer0, verFrom.iVer1, verFrom.iVer2,
                            verTo.iVer0, verTo.iVer1, verTo.iVer2);
}
