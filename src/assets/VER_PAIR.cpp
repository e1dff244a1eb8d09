#include "assets/VER_PAIR.h"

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
    int32_t force = 0;
    if (parts.size() > 2 && !ParseInt32(parts[2], force)) force = 0;
    verFrom = from;
    verTo = to;
    isBundle = bundle;
    size = bundle ? 0 : bytes;
    url = std::move(address);
    forceUpdate = force;
    return true;
}

std::string VER_PAIR::GenZipFileName() const {
    if (IsInvalidated()) return {};
    return platform::Format("{0}.{1}.{2}-{3}.{4}.{5}.zip", verFrom.iVer0, verFrom.iVer1, verFrom.iVer2,
                            verTo.iVer0, verTo.iVer1, verTo.iVer2);
}
