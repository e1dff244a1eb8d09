/*
 * Copies a buy-cards filter's settings into a data object; the converting constructor delegates to
 * the default one first, so both ways of construction pass the same type name.
 */
#include "presentation/seed/FilterBuyCards.h"

namespace SeedGenerator {

std::unique_ptr<FilterUnitData> FilterBuyCards::GetData() const {
    return std::make_unique<FilterBuyCardsData>(*this);
}

FilterBuyCardsData::FilterBuyCardsData() : FilterUnitData("SeedGenerator.FilterBuyCardsData") {}

FilterBuyCardsData::FilterBuyCardsData(const FilterBuyCards& filter) : FilterBuyCardsData() {
    BuyCardTimeRange = filter.BuyCardTimeRange;
    MaxTableCardWhenLastBuyCards = filter.MaxTableCardWhenLastBuyCards;
}

}  // namespace SeedGenerator
