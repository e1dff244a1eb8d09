/*
 * Snapshots a search configuration: the three numbers are copied, and each live filter set becomes
 * a nested record with its filters.
 */
#include "presentation/seed/SeedGeneratorConfig.h"

namespace SeedGenerator {

SeedGeneratorConfigData::SeedGeneratorConfigData(const SeedGeneratorConfig& config)
    : BuyCardTimesLimit(config.BuyCardTimesLimit), StartSeed(config.StartSeed), RunTimes(config.RunTimes) {
    for (const auto& settings : config.FilterSettings)
        if (settings) FilterSettings.emplace_back(*settings);
}

}  // namespace SeedGenerator
