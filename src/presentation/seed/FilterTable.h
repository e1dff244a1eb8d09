/*
 * Pairs a scene filter of card-count limits with its record, which GetData fills field by field.
 */
#pragma once
#include "presentation/seed/FilterUnit.h"

namespace SeedGenerator {

// -1 leaves a count unlimited.
class FilterTable : public FilterUnit {
  public:
    bool AutoLimitSameNumCardCount = true;
    int AutoLimitSpace = 2;
    int MaxCount2Num = -1;
    int MaxCount3Num = -1;
    int MaxCount4Num = -1;

    std::unique_ptr<FilterUnitData> GetData() const override;
};

// The defaults repeat FilterTable's, so a default-built record equals one taken from an untouched
// filter.
struct FilterTableData : FilterUnitData {
    bool AutoLimitSameNumCardCount = true;
    int AutoLimitSpace = 2;
    int MaxCount2Num = -1;
    int MaxCount3Num = -1;
    int MaxCount4Num = -1;

    FilterTableData();
    explicit FilterTableData(const FilterTable& filter);
};

}  // namespace SeedGenerator
