#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Writes the folder a content server offers for a content folder: the
// catalog, its SHA-256 in "catalog.hash", and one zip per remote bundle under
// "bundles/", each entered in the catalog with its url, size and SHA-256.
struct PublishedContent {
    std::string catalogHash;
    std::vector<std::string> bundles;  // the remote bundles written, by name
};

// `remote` names bundles to publish as remote in addition to those the
// catalog already marks remote. Throws std::runtime_error when the content
// cannot be read or the server folder cannot be written.
PublishedContent PublishContent(const std::filesystem::path& content, const std::filesystem::path& server,
                                const std::vector<std::string>& remote = {});
