#pragma once
#include "presentation/seed/SeedGeneratorConfig.h"

namespace SeedGenerator {

// The seed-search settings of one level's scene.
class SeedGeneratorLevel : public platform::Behaviour {
  public:
    platform::Ref<SeedGeneratorConfig> Cfg;
};

}  // namespace SeedGenerator
