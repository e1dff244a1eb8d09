/*
 * Loads the script archive, unpacks it whole into a map from entry name to bytes, and hands the
 * entries out one at a time. LoadMain empties the map and starts the asset load, whose completion
 * SetZip deciphers the bytes if needed, has CacheAllEntry read them and then runs the callback.
 * Load and LoadProto only build a key for Take, which removes what it returns, so they find
 * entries only after that completion. Errors inside the archive travel as exceptions up to SetZip,
 * which empties the map again before passing them on.
 */
#include "scripting/LuaZip.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "framework/App.h"
#include "framework/FileUtility.h"
#include "platform/engine/Application.h"
#include "platform/text/Format.h"

namespace {

// One deleter serves both handle types. zip_discard closes the archive without writing anything
// back, which suits one opened read-only.
struct ZipCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The message is built as a string before the throw, so `error` may belong to an archive or entry
// that is closed during unwinding.
[[noreturn]] void Fail(const std::string& what, zip_error_t* error) {
    throw std::runtime_error("script archive: " + what + ": " + zip_error_strerror(error));
}

// Without an App instance the archive is read as plain.
bool Enciphered() {
    const App* app = App::Instance();
    return app && app->IsEncryipt;
}

}  // namespace

void LuaZip::LoadMain(std::function<void()> callBack) {
    CloseZip();
    if (std::string_view(LURMAINZIPFILE).empty()) {
        if (callBack) callBack();
        return;
    }
    // Stored after CloseZip, which would clear it, and before Load, so that it is in place
    // whenever the completion runs.
    _callBack = std::move(callBack);
    _loading = true;
    _mainFile.Load(LURMAINZIPFILE, [this](platform::TextAsset* asset) { SetZip(asset); });
}

void LuaZip::SetZip(const platform::TextAsset* asset) {
    _loading = false;
    if (asset) {
        try {
            std::span<const uint8_t> bytes = asset->bytes();
            // Anything FileDecrypt returns by value lives until the CacheAllEntry call ends, long
            // enough because entries are copied out there.
            if (Enciphered())
                CacheAllEntry(FileUtility::FileDecrypt(bytes, false));
            else
                CacheAllEntry(bytes);
        } catch (const std::exception& e) {
            // Half an archive is no archive.
            _zipMems.clear();
            _mainFile.Release();
            platform::Application::Fail(std::string("the script archive cannot be read: ") + e.what());
            throw;
        }
        // The entries were copied out: the asset may go now.
        _mainFile.Release();
    } else {
        // The start goes on and finds no main module, which ends the run.
        EzDebug::LogError("the script archive \"{0}\" could not be loaded", LURMAINZIPFILE);
    }
    // A copy is called, because the callback may itself call LoadMain or CloseZip, and both
    // replace _callBack while it would be running.
    if (auto callBack = _callBack) callBack();
}

void LuaZip::CacheAllEntry(std::span<const uint8_t> archive) {
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_error_t, void (*)(zip_error_t*)> errorGuard(&error, zip_error_fini);
    // The 0 leaves the buffer with the caller: libzip reads straight from `archive`, which must
    // stay valid until `za` is closed.
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    if (!source) Fail("cannot read", &error);
    std::unique_ptr<zip_t, ZipCloser> za(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!za) {
        // A successful open takes over the source; after a failed one it still has to be freed
        // here.
        zip_source_free(source);
        Fail("not a zip archive", &error);
    }

    // Sizes the archive declares are not trusted: entries grow as they are
    // read, and reading stops at the limits.
    std::array<uint8_t, 4096> buffer;
    size_t total = 0;
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(za.get(), index, 0);
        if (!rawName) Fail("unnamed entry", zip_get_error(za.get()));
        std::string name = rawName;
        // Names ending in a slash are directories and hold no data.
        if (!name.empty() && name.back() == '/') continue;
        if (_zipMems.count(name)) throw std::runtime_error("script archive: entry " + name + " occurs twice");

        std::unique_ptr<zip_file_t, ZipCloser> file(zip_fopen_index(za.get(), index, 0));
        if (!file) Fail("cannot open " + name, zip_get_error(za.get()));
        std::vector<uint8_t> data;
        for (;;) {
            zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
            if (n < 0) Fail("cannot read " + name, zip_file_get_error(file.get()));
            if (n == 0) break;
            auto got = static_cast<size_t>(n);
            // Tested before the bytes are added, so neither limit is ever exceeded in memory. An
            // entry of exactly 16 MiB passes, as do eight of them together; one byte more throws.
            if (data.size() + got > kMaxEntryBytes || total + got > kMaxArchiveBytes)
                throw std::runtime_error("script archive: entry " + name + " unpacks beyond the size limit");
            data.insert(data.end(), buffer.begin(), buffer.begin() + n);
            total += got;
        }
        _zipMems.emplace(std::move(name), std::move(data));
    }
}

// Moves the bytes out and erases the entry, so a second request for the same key finds nothing.
std::optional<std::vector<uint8_t>> LuaZip::Take(const std::string& key) {
    auto it = _zipMems.find(key);
    if (it == _zipMems.end()) return std::nullopt;
    std::vector<uint8_t> bytes = std::move(it->second);
    _zipMems.erase(it);
    return bytes;
}

// For "app.main" the key is "app/main.lua". Every dot is replaced, so a name must come without its
// extension: "app.main.lua" would look for "app/main/lua.lua". `name` is changed only on success.
std::optional<std::string> LuaZip::Load(std::string& name) {
    std::string module = name;
    std::replace(module.begin(), module.end(), '.', '/');
    std::string key = platform::Format("{0}.lua", module);
    auto bytes = Take(key);
    if (!bytes) return std::nullopt;
    name = key;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> LuaZip::LoadProto(const std::string& name) {
    // Dots stay as they are here: "a.b" looks for "Proto/a.b.pb".
    return Take(platform::Format("Proto/{0}.pb", name));
}

// Drops the entries and the callback, but leaves _loading and _mainFile as they are.
void LuaZip::CloseZip() {
    _zipMems.clear();
    _callBack = nullptr;
}
