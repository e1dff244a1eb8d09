/*
 * Snapshots a filter set by asking each live filter, in list order, for its own polymorphic
 * record.
 */
#include "presentation/seed/FilterSettings.h"

namespace SeedGenerator {

FilterSettingsData::FilterSettingsData(const FilterSettings& settings)
    : FilterName(settings.FilterName), MaxCount(settings.MaxCount) {
    for (const auto& unit : settings.FilterUnits)
        if (unit) FilterUnits.push_back(unit->GetData());
}

}  // namespace SeedGenerator
