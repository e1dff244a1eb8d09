#pragma once
#include <vector>

#include "framework/SingleBehavior.h"
#include "platform/engine/GameObject.h"

// Template objects set in the scene for others to copy.
class TemplateResMgr : public SingleBehavior<TemplateResMgr> {
  public:
    platform::Ref<platform::GameObject> commonIconRes;
    std::vector<platform::Ref<platform::GameObject>> commonResList;
};
