/*
 * Turns the scene filter into a detached record: GetData builds it through the converting
 * constructor, which first sets the type name and then copies the range.
 */
#include "presentation/seed/FilterRemainBottomNum.h"

namespace SeedGenerator {

std::unique_ptr<FilterUnitData> FilterRemainBottomNum::GetData() const {
    return std::make_unique<FilterRemainBottomNumData>(*this);
}

FilterRemainBottomNumData::FilterRemainBottomNumData()
    : FilterUnitData("SeedGenerator.FilterRemainBottomNumData") {}

FilterRemainBottomNumData::FilterRemainBottomNumData(const FilterRemainBottomNum& filter)
    : FilterRemainBottomNumData() {
    LimitRange = filter.LimitRange;
}

}  // namespace SeedGenerator
