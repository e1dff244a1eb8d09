// The file helpers of Utils, apart so that only their users link the file layer.
#include <exception>
#include <sstream>
#include <stdexcept>

#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "framework/Utils.h"
#include "platform/codec/Zip.h"

// Opens, appends and closes on every call, so no handle stays open between calls and earlier text
// is kept.
void Utils::FileWrite(std::string_view filePath, std::string_view text) {
    if (filePath.empty()) return;
    std::ofstream out = GetStreamWriter(std::string(filePath));
    out << text << '\n';
    // Closing flushes the buffered text, so the check must come after it: a full disk may only
    // show up at this point.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + std::string(filePath));
}

// Binary mode keeps line ends as written on every platform. The stream is returned by move, so the
// caller owns the open file.
std::ofstream Utils::GetStreamWriter(const std::string& filePath) {
    std::ofstream out(filePath, std::ios::binary | std::ios::app);
    if (!out) throw std::runtime_error("cannot open " + filePath);
    return out;
}

// The JSON is built through a callback so that an exception from the record's own ToJson is caught
// and logged here too. An empty path returns before the record is touched.
bool Utils::SaveJsonText(std::string_view fileName, const std::function<std::string()>& json) {
    std::string path = FileUtility::GetFileWriteFullPath(fileName);
    if (path.empty()) return false;
    try {
        std::string text = json();
        FileUtility::WriteFile(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        return true;
    } catch (const std::exception& e) {
        EzDebug::LogError("SaveToJsonFile {0} err:{1}", path, e.what());
        return false;
    }
}

// Both reading and applying run inside the try, so text the record rejects is logged and does not
// reach the caller.
void Utils::ReadJsonText(std::string_view fileName, bool checkInside,
                         const std::function<void(const std::string&)>& apply) {
    std::optional<std::string> path = FileUtility::GetFileReadFullPath(fileName, checkInside);
    if (!path) return;
    try {
        std::unique_ptr<std::istream> in = FileUtility::OpenFile(*path);
        if (!in) return;
        std::vector<uint8_t> bytes = FileUtility::ReadAllBytes(*in);
        apply(std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception& e) {
        EzDebug::LogError("SetByJsonFile {0} err:{1}", *path, e.what());
    }
}

// Each failed step throws into the one catch below, which logs it and turns it into null.
std::unique_ptr<std::istream> Utils::ZipFile(std::string_view entryName, const std::string& filePath) {
    try {
        std::ifstream in(filePath, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + filePath);
        std::ostringstream bytes;
        if (!FileUtility::CopyStream(in, bytes, false)) throw std::runtime_error("cannot read " + filePath);
        std::string data = std::move(bytes).str();
        // The zip call gets a view into `data`, which therefore has to stay alive until it
        // returns.
        auto zip = platform::ZipSingleEntry(entryName, {reinterpret_cast<const uint8_t*>(data.data()), data.size()});
        if (!zip) throw std::runtime_error(zip.error());
        return std::make_unique<std::istringstream>(std::string(zip->begin(), zip->end()));
    } catch (const std::exception& e) {
        EzDebug::LogError("ZipFile {0} err:{1}", filePath, e.what());
        return nullptr;
    }
}
