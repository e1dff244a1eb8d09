/*
 * Copies a hit-count filter's settings into a new data object the caller owns, with the type name
 * supplied by the default constructor it delegates to.
 */
#include "presentation/seed/FilterHitCount.h"

namespace SeedGenerator {

std::unique_ptr<FilterUnitData> FilterHitCount::GetData() const {
    return std::make_unique<FilterHitCountData>(*this);
}

FilterHitCountData::FilterHitCountData() : FilterUnitData("SeedGenerator.FilterHitCountData") {}

FilterHitCountData::FilterHitCountData(const FilterHitCount& filter) : FilterHitCountData() {
    Range = filter.Range;
    CompareType = filter.CompareType;
    LimitTimes = filter.LimitTimes;
}

}  // namespace SeedGenerator
