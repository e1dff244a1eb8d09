#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/BundleInfo.h"

// The bundle table "bundle.info" by package path.
class BundleConfig {
  public:
    static constexpr const char* RELATIVE_PATH = "ArtRes/";
    static constexpr const char* ALL_DEP_FILE = "bundle.info";
    // The streaming-assets path followed by "/ArtRes/".
    static std::string EXPORT_ROOT_PATH();

    // Empties the table when `clear`, then imports "ArtRes/bundle.info" from
    // the writable root when it is there, else from the streaming assets.
    void Init(bool clear);
    // Adds each line's entry unless its path is there already. A missing
    // file imports nothing; a read error or a bad line is logged and ends the
    // import, keeping what was read.
    void Import(const std::string& infoFile);
    // The table of these lines alone; a later line for a path replaces an earlier one.
    void Init(const std::vector<std::string>& deps);
    // The entry for the path. None: with isManifest a manifest entry is made
    // and kept; otherwise the error is logged and null answered.
    const BundleInfo* GetInfo(const std::string& bundlePath, bool isManifest);
    size_t Count() const { return _depMap.size(); }

  private:
    std::map<std::string, std::unique_ptr<BundleInfo>> _depMap;
};
