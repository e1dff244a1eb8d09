/*
 * Answers requests for a level's JSON from a store that is loaded and indexed on first need.
 * GetConfig records the request, the source delivers the bytes to OnStoreLoaded, Index notes where
 * each record lies, and AnswerRequest decompresses only the level asked for. A `_requestLevel` of
 * 0 means nothing is pending, and a filled `_configStream` means the index is ready.
 */
#include "game/store/LevelDataConfig.h"

#include "framework/App.h"
#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "game/store/LevelStoreAsset.h"

namespace QoroGame {

namespace {
constexpr size_t kHeaderSize = FileUtility::fileHead.size();

// Needs four readable bytes and works the same on any host byte order: 0C 00 00 00 gives 12.
// Widening to unsigned first keeps the shift by 24 out of the sign bit.
int32_t ReadInt32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

bool LevelDataConfig::Encrypted() const {
    const App* app = App::Instance();
    return app ? app->IsEncryipt : IsEncryipt;
}

void LevelDataConfig::GetConfig(int level, Callback callBack) {
    if (level <= 0) {
        if (callBack) callBack(std::nullopt);
        return;
    }
    if (_requestLevel != 0) EzDebug::LogError("GetConfig error already have request {0}", _requestLevel);
    // Stored before loading, because the source may answer at once. In that case the request is
    // already cleared when the last line of this method runs, and AnswerRequest does nothing.
    _requestLevel = level;
    _callBack = std::move(callBack);
    if (!_configStream && !_loading) TryLoadLevels();
    if (_configStream) AnswerRequest();
}

void LevelDataConfig::TryLoadLevels() {
    if (!_configFile) _configFile = std::make_unique<LevelStoreAsset>();
    // Set before Load: a source that answers at once clears it in OnStoreLoaded, and setting it
    // afterwards would block later loads.
    _loading = true;
    _configFile->Load([this](const std::span<const uint8_t>* bytes) { OnStoreLoaded(bytes); });
}

// Drops the index with the old source but keeps a pending request. A null source makes the next
// load fall back to LevelStoreAsset.
void LevelDataConfig::SetSource(std::unique_ptr<LevelStoreSource> source) {
    _configFile = std::move(source);
    _loading = false;
    _configStream.reset();
    _confRefDic.clear();
}

void LevelDataConfig::ResetForTests() {
    SetSource(nullptr);
    IsEncryipt = false;
    _requestLevel = 0;
    _callBack = nullptr;
    _lzfTool.reset();
}

void LevelDataConfig::OnStoreLoaded(const std::span<const uint8_t>* bytes) {
    _loading = false;
    if (!bytes) {
        // The pending request is answered, and a later one loads again.
        EzDebug::LogError("load level data error");
        AnswerRequest();
        return;
    }
    Index(*bytes);
    AnswerRequest();
}

void LevelDataConfig::Index(std::span<const uint8_t> bytes) {
    // The header is skipped whatever the flag says.
    if (bytes.size() < kHeaderSize)
        EzDebug::LogError("the level store is {0} bytes long, shorter than its header; it holds no levels",
                          bytes.size());
    std::span<const uint8_t> body =
        bytes.size() > kHeaderSize ? bytes.subspan(kHeaderSize) : std::span<const uint8_t>{};
    // Copied because the source's bytes are valid only during the call and deciphering works in
    // place. Positions in the index count from here, after the header.
    std::vector<uint8_t> payload(body.begin(), body.end());
    // A whole buffer is ciphered exactly as a stream copy of it: byte p with key byte p mod 16.
    if (Encrypted()) FileUtility::EncryptBytes(payload);

    _confRefDic.clear();
    size_t pos = 0;
    // `pos` never passes the end, so the unsigned subtraction cannot wrap. For a 13-byte payload
    // holding level 3 with length 5, the entry is {8, 5}, `pos` becomes 13 and the loop ends.
    while (payload.size() - pos >= 8) {
        int level = ReadInt32(&payload[pos]);
        int length = ReadInt32(&payload[pos + 4]);
        pos += 8;
        // Checked before the casts to size_t below, where a negative value would turn into a huge
        // one. Records indexed so far stay usable.
        if (length < 0) {
            EzDebug::LogError("level store record of level {0} has a negative length {1}", level, length);
            break;
        }
        if (!_confRefDic.emplace(level, ConfigLocation{static_cast<int64_t>(pos), length}).second)
            EzDebug::LogError("level store holds level {0} twice; the first record is kept", level);
        if (static_cast<size_t>(length) > payload.size() - pos) {
            EzDebug::LogError("level store record of level {0} is cut short: {1} bytes announced, {2} there",
                              level, length, payload.size() - pos);
            pos = payload.size();  // reported: not stray bytes as well
            break;
        }
        pos += static_cast<size_t>(length);
    }
    if (pos < payload.size() && payload.size() - pos < 8)
        EzDebug::LogError("the level store ends in {0} bytes that are no whole record", payload.size() - pos);
    // Filled even when no record was found, so an empty or damaged store counts as loaded and is
    // not fetched again.
    _configStream = std::move(payload);
}

std::string LevelDataConfig::ReadLevel(int level) {
    if (!_configStream) return {};  // the load failure was logged
    auto it = _confRefDic.find(level);
    if (it == _confRefDic.end()) {
        EzDebug::LogWarning("level {0} is not in the level store ({1} levels)", level, _confRefDic.size());
        return {};
    }
    const ConfigLocation& at = it->second;
    const auto& payload = *_configStream;
    auto pos = static_cast<size_t>(at.Position), length = static_cast<size_t>(at.Length);
    // Index keeps the entry of a record that is cut short, so the bounds are checked again here.
    // Comparing with the remaining size avoids an overflowing sum.
    if (pos > payload.size() || length > payload.size() - pos) {
        EzDebug::LogError("level {0} in the level store is cut short", level);
        return {};
    }
    if (!_lzfTool) _lzfTool = std::make_unique<LzfTool>();
    auto text = _lzfTool->Decompress(std::span<const uint8_t>(payload).subspan(pos, length));
    if (!text) {
        EzDebug::LogError("level {0} in the level store does not decompress", level);
        return {};
    }
    return {reinterpret_cast<const char*>(text->data()), text->size()};
}

void LevelDataConfig::AnswerRequest() {
    if (_requestLevel == 0) return;
    int level = _requestLevel;
    _requestLevel = 0;  // first: the callback may ask for the next level
    std::string answer = ReadLevel(level);
    // A copy, because the callback may call GetConfig, which replaces `_callBack` while the
    // function is still running.
    Callback callBack = _callBack;
    if (callBack) callBack(answer);
}

}  // namespace QoroGame
