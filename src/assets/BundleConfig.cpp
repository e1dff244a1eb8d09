/*
 * Fills the package table from text lines, read from a file or passed in as a list, and answers
 * lookups by path. BundleInfo::ParseString turns each line into an entry, and lines for which it
 * gives null are passed over.
 */
#include "assets/BundleConfig.h"

#include <istream>

#include "assets/X_VER.h"
#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "platform/engine/Application.h"

std::string BundleConfig::EXPORT_ROOT_PATH() {
    return platform::Application::streamingAssetsPath() + "/ArtRes/";
}

void BundleConfig::Init(bool clear) {
    if (clear) _depMap.clear();
    std::string name = std::string(RELATIVE_PATH) + ALL_DEP_FILE;
    if (std::optional<std::string> path = FileUtility::GetFileReadFullPath(name, true)) Import(*path);
}

void BundleConfig::Import(const std::string& infoFile) {
    try {
        std::unique_ptr<std::istream> in = FileUtility::OpenFile(infoFile);
        if (!in) return;
        std::string line;
        while (std::getline(*in, line)) {
            // Lines ending in CRLF keep the '\r' after getline; left in place, "a:b,1:c" would
            // depend on "c\r".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (TrimBlanks(line).empty()) continue;
            std::unique_ptr<BundleInfo> info = BundleInfo::ParseString(line);
            if (!info) continue;
            std::string path = info->Path;
            _depMap.try_emplace(std::move(path), std::move(info));
        }
        // getline stops the loop at the end of the file and on a read error alike; bad() tells the
        // two apart.
        if (in->bad()) throw std::runtime_error("cannot read " + infoFile);
    } catch (const std::exception& e) {
        EzDebug::LogException(e);
    }
}

void BundleConfig::Init(const std::vector<std::string>& deps) {
    _depMap.clear();
    for (const std::string& line : deps) {
        // The try sits inside the loop, so a line that throws costs only itself.
        try {
            if (std::unique_ptr<BundleInfo> info = BundleInfo::ParseString(line)) {
                // The key is a copy, so the stored entry keeps its own Path.
                std::string path = info->Path;
                _depMap[std::move(path)] = std::move(info);
            }
        } catch (const std::exception& e) {
            EzDebug::LogException(e);
        }
    }
}

const BundleInfo* BundleConfig::GetInfo(const std::string& bundlePath, bool isManifest) {
    // The table owns the entry: the pointer answered dangles once an Init clears the table.
    if (auto it = _depMap.find(bundlePath); it != _depMap.end()) return it->second.get();
    if (!isManifest) {
        EzDebug::LogError("{0} BundleInfo not find", bundlePath);
        return nullptr;
    }
    auto info = std::make_unique<BundleInfo>();
    info->Path = bundlePath;
    info->MainName = BundleInfo::MANIFEST_MAIN_NAME;
    info->Type = AssetType::MANIFEST;
    return (_depMap[bundlePath] = std::move(info)).get();
}
