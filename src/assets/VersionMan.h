#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/VER_PAIR.h"
#include "assets/X_VER.h"

// The parsed version file: the latest version, the patch steps in file order,
// the installed versions for which updating is off, and a free text.
class VersionMan {
  public:
    bool LoadVersions(const std::string& path);
    // The lines of a version file; false when no valid "Version:" line was read.
    bool ParseVersions(const std::string& text);

    // The next step from the installed version v, or null.
    const VER_PAIR* FindVersionPair(const X_VER& v) const;
    // The full-package step leading furthest beyond v, or -1.
    int FindLatestBundlePacker(const X_VER& v) const;
    // Bytes of the step chain from `from` to `to`: 0 when from is not below
    // to, -1 when the chain breaks.
    int64_t CalcSize(const X_VER& from, const X_VER& to) const;
    bool IsVersionUpdateDisable(const std::string& version) const;

    const X_VER& LatestVer() const { return _verLatest; }
    const std::vector<VER_PAIR>& VersionPairs() const { return _versionPairs; }
    std::string extra;

  private:
    X_VER _verLatest;
    std::vector<VER_PAIR> _versionPairs;
    std::optional<std::vector<std::string>> _disableVers;
};
