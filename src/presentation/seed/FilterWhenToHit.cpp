/*
 * Makes a stored record of the scene filter: GetData calls the converting constructor, which sets
 * the type name before copying the range.
 */
#include "presentation/seed/FilterWhenToHit.h"

namespace SeedGenerator {

std::unique_ptr<FilterUnitData> FilterWhenToHit::GetData() const {
    return std::make_unique<FilterWhenToHitData>(*this);
}

FilterWhenToHitData::FilterWhenToHitData() : FilterUnitData("SeedGenerator.FilterWhenToHitData") {}

FilterWhenToHitData::FilterWhenToHitData(const FilterWhenToHit& filter) : FilterWhenToHitData() {
    BottomRange = filter.BottomRange;
}

}  // namespace SeedGenerator
