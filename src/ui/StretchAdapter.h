#pragma once
#include "platform/engine/Behaviour.h"

// Lets a stretched element under the inset UI root reach the real screen
// edges, by undoing the root's offsets on its first frame.
class StretchAdapter : public platform::Behaviour {
public:
    void Start() override;
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<StretchAdapter>(); }
};
