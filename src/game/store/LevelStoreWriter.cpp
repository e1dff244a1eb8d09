/*
 * Collects levels as compressed records and joins them into the bytes of one store file. Add
 * checks the number and the text, then hands over to AddRaw, which compresses the text and keeps
 * the record. Build writes the records in the order they were added and leaves them in place, so
 * it can be called again after more levels are added.
 */
#include "game/store/LevelStoreWriter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <span>
#include <stdexcept>

#include "framework/FileUtility.h"
#include "game/level/LevelCheck.h"
#include "platform/codec/Lzf.h"

namespace QoroGame {

namespace {
// Shifts an unsigned copy, lowest byte first, so the result does not depend on the host's byte
// order: 258 becomes 2, 1, 0, 0.
void PutInt32(std::vector<uint8_t>& out, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

std::vector<uint8_t> Compress(const std::string& json) {
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size());
    auto packed = platform::LzfCompress(bytes);
    // Passes out through AddRaw and Add before a record is stored; Add does not turn it into its
    // error text.
    if (!packed) throw std::runtime_error(packed.error());
    return std::move(packed).value();
}
}  // namespace

bool LevelStoreWriter::Add(int level, const std::string& json, std::string& error,
                           std::vector<std::string>* warnings) {
    if (level <= 0) {
        error = "level numbers start at 1";
        return false;
    }
    if (std::any_of(_records.begin(), _records.end(),
                    [level](const Record& r) { return r.level == level; })) {
        error = "level " + std::to_string(level) + " is given twice";
        return false;
    }
    LevelCheck check = CheckLevelText(json);
    // Copied before the error test, so a refused text still reports its warnings.
    if (warnings) warnings->insert(warnings->end(), check.warnings.begin(), check.warnings.end());
    if (!check.error.empty()) {
        error = check.error;
        return false;
    }
    AddRaw(level, json);
    return true;
}

void LevelStoreWriter::AddRaw(int level, const std::string& json) {
    _records.push_back({level, Compress(json)});
}

std::vector<uint8_t> LevelStoreWriter::Build(bool encrypt) const {
    std::vector<uint8_t> payload;
    for (const Record& r : _records) {
        PutInt32(payload, r.level);
        PutInt32(payload, static_cast<int32_t>(r.compressed.size()));
        payload.insert(payload.end(), r.compressed.begin(), r.compressed.end());
    }
    // Runs before the header is joined on, so the header stays plain and the file is sized from
    // the final payload.
    if (encrypt) FileUtility::EncryptBytes(payload);
    std::vector<uint8_t> file(FileUtility::fileHead.size() + payload.size());
    std::copy(FileUtility::fileHead.begin(), FileUtility::fileHead.end(), file.begin());
    std::copy(payload.begin(), payload.end(), file.begin() + FileUtility::fileHead.size());
    return file;
}

int LevelStoreWriter::LevelOfFileName(const std::string& path) {
    std::string stem = std::filesystem::path(path).stem().string();
    std::string digits;
    int groups = 0;
    for (size_t i = 0; i < stem.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(stem[i]))) continue;
        if (i == 0 || !std::isdigit(static_cast<unsigned char>(stem[i - 1]))) ++groups;
        digits += stem[i];
    }
    // Nine digits always fit an int, while ten could make stoi throw. Leading zeros do no harm:
    // "level007" gives 7.
    if (groups != 1 || digits.size() > 9) return 0;
    return std::stoi(digits);
}

}  // namespace QoroGame
