#pragma once
#include <cstdint>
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

// A bundle the catalog names. Local bundles are the content folder itself;
// a remote one is a zip archive on the content server (`url`, relative to the
// server's address unless it is an http(s) address), downloaded whole into
// the cache and used only while its SHA-256 matches `hash`.
struct CatalogBundle {
    std::string name, url, hash;
    int64_t size = 0;
    bool remote = false;
    // Why the bundle cannot be downloaded; empty when it can.
    std::string problem;
};

// The catalog of a content folder, found through the folder's "settings.json".
class ContentCatalog {
public:
    ContentCatalog() = default;
    // A catalog's text (the local one, or one from the content server) over
    // the content folder `root`; throws std::runtime_error as Load does.
    static ContentCatalog Parse(const std::filesystem::path& root, const std::string& text,
                                const std::string& what = "the catalog");
    // Reads the folder's settings and catalog; throws std::runtime_error when
    // either is missing or not of the expected shape. Entries that cannot be
    // addressed are logged and left out; entries with an unsafe path are kept
    // with their problem, so that loading them says why it fails.
    static ContentCatalog Load(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    const CatalogEntry* Find(const std::string& key) const;
    size_t size() const { return entries_.size(); }
    // Null for a name the catalog lists no bundle for (a local bundle).
    const CatalogBundle* FindBundle(const std::string& name) const;
    // Every bundle the catalog lists, by name.
    const std::map<std::string, CatalogBundle, std::less<>>& bundles() const { return bundles_; }
    // The entries carrying the label, by key.
    std::vector<const CatalogEntry*> WithLabel(const std::string& label) const;
    // SHA-256 of the catalog's text, in lower-case hexadecimal.
    const std::string& hash() const { return hash_; }

    // A catalog path as a file; throws std::runtime_error when it is not
    // inside the content folder (symbolic links included).
    std::filesystem::path Resolve(const std::string& path) const;

private:
    std::filesystem::path root_;
    std::map<std::string, CatalogEntry, std::less<>> entries_;
    std::map<std::string, CatalogBundle, std::less<>> bundles_;
    std::string hash_;
};

// 64 lower-case hexadecimal digits.
bool IsSha256Hex(const std::string& text);

}  // namespace platform
