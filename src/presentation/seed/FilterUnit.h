#pragma once
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"

namespace SeedGenerator {

// A stored filter: `FilterUnitType` names the record's own type, so that a
// list of mixed filters tells each entry's kind.
struct FilterUnitData {
    std::string FilterUnitType;

    FilterUnitData() = default;
    virtual ~FilterUnitData() = default;

  protected:
    explicit FilterUnitData(std::string type) : FilterUnitType(std::move(type)) {}
};

// One filter of a seed search, set up in the editor.
class FilterUnit : public platform::Behaviour {
  public:
    // A new record of this filter's kind from its fields.
    virtual std::unique_ptr<FilterUnitData> GetData() const = 0;
};

}  // namespace SeedGenerator
