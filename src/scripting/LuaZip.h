#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assets/EzTextAsset.h"

// The script archive in memory: a zip of the scripts' modules ("app/main.lua")
// and protocol descriptors ("Proto/{0}.pb"), loaded as the text asset
// "logic/main" and deciphered first when the application enciphers its files.
// Each entry is served once per archive load. Main thread only.
class LuaZip {
public:
    static constexpr const char* LURMAINZIPFILE = "logic/main";
    // Limits on what one archive may unpack to.
    static constexpr size_t kMaxEntryBytes = size_t{16} << 20;
    static constexpr size_t kMaxArchiveBytes = size_t{128} << 20;

    // Forgets the cached entries and starts loading the archive; callBack runs
    // once the load completed, also when it failed.
    void LoadMain(std::function<void()> callBack);
    // The completion of that load (null: it failed). A deciphering or zip
    // error, or a repeated entry, throws and callBack does not run.
    void SetZip(const platform::TextAsset* asset);
    // Reads every file entry of the archive into memory; throws on any error.
    void CacheAllEntry(std::span<const uint8_t> archive);
    // The text of module `name` ("app.main" and "app/main" both name
    // "app/main.lua"), taken out of the cache; `name` becomes the entry name.
    std::optional<std::string> Load(std::string& name);
    // The descriptor "Proto/{name}.pb", taken out of the cache.
    std::optional<std::vector<uint8_t>> LoadProto(const std::string& name);
    void CloseZip();

    bool IsLoading() const { return _loading; }
    size_t EntryCount() const { return _zipMems.size(); }

private:
    std::optional<std::vector<uint8_t>> Take(const std::string& key);

    std::function<void()> _callBack;
    EzTextAsset _mainFile;
    bool _loading = false;
    std::map<std::string, std::vector<uint8_t>> _zipMems;
};
