#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes a level store: the 4-byte file header, then per level its number,
// the length of its compressed JSON (both int32 little-endian) and the JSON
// compressed with LZF; the payload optionally enciphered with the build's key.
class LevelStoreWriter {
public:
    // Adds one level's JSON text; false (with `error`) when the text is not a
    // valid level or the number is taken.
    bool Add(int level, const std::string& json, std::string& error);
    // Adds a record as it is, without checks (for damaged test stores).
    void AddRaw(int level, const std::string& json);

    std::vector<uint8_t> Build(bool encrypt) const;
    size_t Count() const { return _records.size(); }

    // The level number of a file name: the digits of its stem ("level12.json" -> 12), or 0.
    static int LevelOfFileName(const std::string& path);

private:
    struct Record {
        int level;
        std::vector<uint8_t> compressed;
    };
    std::vector<Record> _records;
};
