// The level store: header, optional cipher, an index of records and
// LZF-packed JSON per level, read through the level configuration.
#include <optional>

#include "FuzzSupport.h"
#include "game/store/LevelDataConfig.h"
#include "game/store/LevelStoreSource.h"

namespace {

class BytesStore : public QoroGame::LevelStoreSource {
  public:
    explicit BytesStore(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    void Load(Done done) override { done(&bytes_); }

  private:
    std::span<const uint8_t> bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t options = fuzz::TakeByte(data, size);
    auto& config = QoroGame::LevelDataConfig::Instance();
    config.ResetForTests();
    config.IsEncryipt = options & 1;
    config.SetSource(std::make_unique<BytesStore>(fuzz::Bytes(data, size)));
    // Levels 1 to 4 and one the first byte picks, which may be absent.
    for (int level : {1, 2, 3, 4, static_cast<int>(options >> 1) - 8})
        config.GetConfig(level, [](const std::optional<std::string>&) {});
    config.ResetForTests();
    return 0;
}
