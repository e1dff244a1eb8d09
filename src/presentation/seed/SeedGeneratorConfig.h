#pragma once
#include <vector>

#include "presentation/seed/FilterSettings.h"

namespace SeedGenerator {

// The settings of one seed search.
class SeedGeneratorConfig : public platform::Behaviour {
  public:
    int BuyCardTimesLimit = 4;
    int StartSeed = 42;
    int RunTimes = 100000;
    std::vector<platform::Ref<SeedGenerator::FilterSettings>> FilterSettings;
};

struct SeedGeneratorConfigData {
    int BuyCardTimesLimit = 4;
    int StartSeed = 42;
    int RunTimes = 100000;
    std::vector<FilterSettingsData> FilterSettings;

    SeedGeneratorConfigData() = default;
    // Filter sets removed from the scene leave no entry.
    explicit SeedGeneratorConfigData(const SeedGeneratorConfig& config);
};

}  // namespace SeedGenerator
