#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "game/store/LevelStoreSource.h"
#include "game/store/LzfTool.h"

namespace QoroGame {

// Where one level's compressed JSON lies in the store's payload.
struct ConfigLocation {
    int64_t Position = 0;
    int Length = 0;
};

// Reads the level store: a 4-byte file header, then a payload (enciphered with
// the framework file cipher when IsEncryipt) of records: level number and
// length (int32, little-endian) and that many bytes of LZF-compressed JSON.
// Loaded once on first use; one request is pending at a time.
class LevelDataConfig : public Singleton<LevelDataConfig> {
public:
    // The JSON text; "" for a level the store cannot give; none for level <= 0.
    using Callback = std::function<void(const std::optional<std::string>&)>;

    // Whether the store's payload is enciphered when no application object
    // exists; the application object's flag decides otherwise.
    bool IsEncryipt = false;
    bool Encrypted() const;

    // Answers at once when the store is indexed, else once indexing ends. A
    // new request replaces a pending one, which is never answered.
    void GetConfig(int level, Callback callBack);
    void TryLoadLevels();

    // The store to read; the text asset "level/byteleveldata" by default.
    void SetSource(std::unique_ptr<LevelStoreSource> source);
    bool IsIndexed() const { return _configStream.has_value(); }
    size_t LevelCount() const { return _confRefDic.size(); }
    // Forgets the store, the index and any pending request.
    void ResetForTests();

private:
    friend class Singleton<LevelDataConfig>;
    LevelDataConfig() = default;

    void OnStoreLoaded(const std::span<const uint8_t>* bytes);
    void Index(std::span<const uint8_t> bytes);
    void AnswerRequest();
    std::string ReadLevel(int level);

    std::unique_ptr<LevelStoreSource> _configFile;
    bool _loading = false;
    std::optional<std::vector<uint8_t>> _configStream;  // the deciphered payload
    std::map<int, ConfigLocation> _confRefDic;
    std::unique_ptr<LzfTool> _lzfTool;
    int _requestLevel = 0;
    Callback _callBack;
};

}  // namespace QoroGame
