#pragma once
#include <memory>
#include <string>
#include <vector>

#include "presentation/seed/FilterUnit.h"

namespace SeedGenerator {

// A named set of filters.
class FilterSettings : public platform::Behaviour {
  public:
    std::string FilterName;
    int MaxCount = 0;
    std::vector<platform::Ref<FilterUnit>> FilterUnits;
};

struct FilterSettingsData {
    std::string FilterName;
    int MaxCount = 0;
    std::vector<std::unique_ptr<FilterUnitData>> FilterUnits;

    FilterSettingsData() = default;
    // Filters removed from the scene leave no entry.
    explicit FilterSettingsData(const FilterSettings& settings);
};

}  // namespace SeedGenerator
