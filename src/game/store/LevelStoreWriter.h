#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace QoroGame {

// Writes a level store: the 4-byte file header, then per level its number,
// the length of its compressed JSON (both int32 little-endian) and the JSON
// compressed with LZF; the payload optionally enciphered with the build's key.
class LevelStoreWriter {
public:
    // Adds one level's JSON text; false (with `error`) when the text does not
    // pass CheckLevelText or the number is taken. The check's warnings are
    // added to `warnings` when given.
    bool Add(int level, const std::string& json, std::string& error,
             std::vector<std::string>* warnings = nullptr);
    // Adds a record as it is, without checks (for damaged test stores).
    void AddRaw(int level, const std::string& json);

    std::vector<uint8_t> Build(bool encrypt) const;
    size_t Count() const { return _records.size(); }

    // The level number of a file name: its stem's one group of digits
    // ("level12.json" -> 12). 0 when the stem has no digits, or more than one
    // group of them ("v2-level4.json"), whose number would be a guess.
    static int LevelOfFileName(const std::string& path);

private:
    struct Record {
        int level;
        std::vector<uint8_t> compressed;
    };
    std::vector<Record> _records;
};

}  // namespace QoroGame
