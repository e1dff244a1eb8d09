/*
 * Pairs a filter with the data object its GetData returns. The two types repeat the same fields,
 * so a new setting belongs in both and in the converting constructor.
 */
#pragma once
#include "game/level/VectorInt.h"
#include "presentation/seed/FilterUnit.h"

namespace SeedGenerator {

class FilterBuyCards : public FilterUnit {
  public:
    QoroGame::Vector2Int BuyCardTimeRange;
    int MaxTableCardWhenLastBuyCards = 0;

    std::unique_ptr<FilterUnitData> GetData() const override;
};

struct FilterBuyCardsData : FilterUnitData {
    QoroGame::Vector2Int BuyCardTimeRange;
    int MaxTableCardWhenLastBuyCards = 0;

    FilterBuyCardsData();
    explicit FilterBuyCardsData(const FilterBuyCards& filter);
};

}  // namespace SeedGenerator
