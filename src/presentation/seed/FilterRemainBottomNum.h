/*
 * Pairs a scene filter holding one integer range with the record GetData makes of it, which
 * carries the same range plus its type name.
 */
#pragma once
#include "game/level/VectorInt.h"
#include "presentation/seed/FilterUnit.h"

namespace SeedGenerator {

class FilterRemainBottomNum : public FilterUnit {
  public:
    QoroGame::Vector2Int LimitRange;

    std::unique_ptr<FilterUnitData> GetData() const override;
};

struct FilterRemainBottomNumData : FilterUnitData {
    QoroGame::Vector2Int LimitRange;

    FilterRemainBottomNumData();
    explicit FilterRemainBottomNumData(const FilterRemainBottomNum& filter);
};

}  // namespace SeedGenerator
