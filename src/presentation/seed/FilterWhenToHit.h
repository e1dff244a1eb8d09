/*
 * Pairs a scene filter holding one integer range with its record, a copy that GetData returns as
 * the base type FilterUnitData.
 */
#pragma once
#include "game/level/VectorInt.h"
#include "presentation/seed/FilterUnit.h"

namespace SeedGenerator {

class FilterWhenToHit : public FilterUnit {
  public:
    QoroGame::Vector2Int BottomRange;

    std::unique_ptr<FilterUnitData> GetData() const override;
};

struct FilterWhenToHitData : FilterUnitData {
    QoroGame::Vector2Int BottomRange;

    FilterWhenToHitData();
    explicit FilterWhenToHitData(const FilterWhenToHit& filter);
};

}  // namespace SeedGenerator
