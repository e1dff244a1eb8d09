#pragma once
#include <memory>

#include "platform/engine/Behaviour.h"

// Marks an anchor point arranged by the scene editor helper.
class QoroBhvPositionItem : public platform::Behaviour {
public:
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<QoroBhvPositionItem>(); }
};
