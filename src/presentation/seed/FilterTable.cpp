/*
 * Makes a stored record of the scene filter: GetData hands the filter to the converting
 * constructor, which copies its five settings.
 */
#include "presentation/seed/FilterTable.h"

namespace SeedGenerator {

std::unique_ptr<FilterUnitData> FilterTable::GetData() const {
    return std::make_unique<FilterTableData>(*this);
}

FilterTableData::FilterTableData() : FilterUnitData("SeedGenerator.FilterTableData") {}

// Delegating to the default constructor first is what sets FilterUnitType.
FilterTableData::FilterTableData(const FilterTable& filter) : FilterTableData() {
    AutoLimitSameNumCardCount = filter.AutoLimitSameNumCardCount;
    AutoLimitSpace = filter.AutoLimitSpace;
    MaxCount2Num = filter.MaxCount2Num;
    MaxCount3Num = filter.MaxCount3Num;
    MaxCount4Num = filter.MaxCount4Num;
}

}  // namespace SeedGenerator
