#pragma once
#include <string>
#include <vector>

#include "presentation/seed/SeedGeneratorConfig.h"

namespace SeedGenerator {

struct SeedGeneratorLevelData {
    int Level = 0;
    SeedGeneratorConfigData Cfg;
};

// The seed-search settings of many levels, and where their records live.
struct SeedGeneratorLevelConfigs {
    std::string LevelDataDir;
    std::vector<SeedGeneratorLevelData> ConfigList;
};

}  // namespace SeedGenerator
