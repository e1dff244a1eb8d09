// The level record: JSON text into LevelData, then the checks a game runs
// before dealing it, then the text it writes back, which must read again.
#include <cstdlib>
#include <stdexcept>

#include "FuzzSupport.h"
#include "game/level/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using QoroGame::LevelData;
    std::unique_ptr<LevelData> level;
    try {
        level = LevelData::FromJson(fuzz::ExpandedText(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (!level) return 0;
    (void)level->Validate(LevelData::Purpose::Play);
    (void)level->Validate(LevelData::Purpose::Edit);
    // What the editor writes must read back.
    try {
        if (!LevelData::FromJson(level->ToJson())) std::abort();
    } catch (const std::runtime_error&) {
        std::abort();
    }
    return 0;
}
