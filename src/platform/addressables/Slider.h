#pragma once
#include <algorithm>
#include <memory>

#include "platform/engine/Behaviour.h"

namespace platform {

// A progress or value bar: a value kept between its minimum and maximum.
class Slider : public Behaviour {
  public:
    float value() const { return value_; }
    void set_value(float v) { value_ = std::clamp(v, minValue_, maxValue_); }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float min, float max) {
        minValue_ = std::min(min, max);
        maxValue_ = std::max(min, max);
        set_value(value_);
    }
    std::unique_ptr<Component> Clone() const override {
        auto c = std::make_unique<Slider>();
        c->minValue_ = minValue_;
        c->maxValue_ = maxValue_;
        c->value_ = value_;
        return c;
    }

  private:
    float minValue_ = 0, maxValue_ = 1, value_ = 0;
};

}  // namespace platform
