/*
 * Pairs a hit-count filter with the data object GetData makes from it; both repeat the same fields
 * and defaults.
 */
#pragma once
#include "game/level/VectorInt.h"
#include "presentation/seed/FilterUnit.h"

namespace SeedGenerator {

// The numbers are explicit, so reordering the names does not change their values.
enum class HitCountCompareType : int { Greater = 0, GreaterOrEqual = 1, Less = 2, LessOrEqual = 3 };

class FilterHitCount : public FilterUnit {
  public:
    QoroGame::Vector2Int Range;
    HitCountCompareType CompareType = HitCountCompareType::Greater;
    int LimitTimes = 0;

    std::unique_ptr<FilterUnitData> GetData() const override;
};

struct FilterHitCountData : FilterUnitData {
    QoroGame::Vector2Int Range;
    HitCountCompareType CompareType = HitCountCompareType::Greater;
    int LimitTimes = 0;

    FilterHitCountData();
    explicit FilterHitCountData(const FilterHitCount& filter);
};

}  // namespace SeedGenerator
