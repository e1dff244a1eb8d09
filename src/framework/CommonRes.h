#pragma once
#include <memory>

#include "platform/engine/Behaviour.h"

// Marks a template object as a shared resource; it carries nothing and does
// nothing, and clones keep the mark.
class CommonRes : public platform::Behaviour {
public:
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<CommonRes>(); }
};
