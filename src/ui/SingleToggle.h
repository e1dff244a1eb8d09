#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

// Switches two groups of objects, scene objects or behaviours, opposite ways.
class SingleToggle : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::Object>> active;
    std::vector<platform::Ref<platform::Object>> inactive;

    // `active` follows on, `inactive` the opposite; nulls and other objects are skipped.
    void Turn(bool on);
    void On() { Turn(true); }
    void Off() { Turn(false); }

    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;
};
