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
    std::vector<std::string> packed;   // what the pack step made, as qoro prints it
    std::vector<std::string> warnings;  // the pack step's
};

struct PublishOptions {
    // Bundles to publish as remote in addition to those the catalog marks remote.
    std::vector<std::string> remote;
    // Every bundle an entry names is published as remote: the update then
    // carries the whole folder.
    bool allRemote = false;
    // Recorded in the published catalog as "version"; nothing reads it but people.
    std::string version;
};

// Before the catalog is read, the folder's scripts/, levels/ and
// data/appcfg.json are packed as qoro packs them at start; a catalog path
// gen/NAME is read from the folder when it has that file, else from what the
// pack step made. Throws std::runtime_error when the content cannot be read
// or packed, or the server folder cannot be written; files already in the
// server folder are replaced whole, catalog.hash last.
PublishedContent PublishContent(const std::filesystem::path& content, const std::filesystem::path& server,
                                const PublishOptions& options);
PublishedContent PublishContent(const std::filesystem::path& content, const std::filesystem::path& server,
                                const std::vector<std::string>& remote = {});
