#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

// One addressable asset: its key, asset type, bundle, file and labels.
struct CatalogEntry {
    std::string key, type, bundle, path;
    std::vector<std::string> labels;
    // Why the entry cannot be loaded (an unsafe path, say); empty when it can.
    std::string problem;
};

// The catalog of a content folder, found through the folder's "settings.json".
class ContentCatalog {
public:
    ContentCatalog() = default;
    // Reads the folder's settings and catalog; throws std::runtime_error when
    // either is missing or not of the expected shape. Entries that cannot be
    // addressed are logged and left out; entries with an unsafe path are kept
    // with their problem, so that loading them says why it fails.
    static ContentCatalog Load(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    const CatalogEntry* Find(const std::string& key) const;
    size_t size() const { return entries_.size(); }

    // A catalog path as a file; throws std::runtime_error when it is not
    // inside the content folder (symbolic links included).
    std::filesystem::path Resolve(const std::string& path) const;

private:
    std::filesystem::path root_;
    std::map<std::string, CatalogEntry, std::less<>> entries_;
};

}  // namespace platform
