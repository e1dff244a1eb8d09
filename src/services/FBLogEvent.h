#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/SocialSdk.h"

// An app event of the social network SDK, filled by the scripts.
class FBLogEvent {
  public:
    explicit FBLogEvent(std::string name) : FBLogEvent(std::move(name), 0.0f) {}
    FBLogEvent(std::string name, float value) : Name(std::move(name)), Value(value) {}

    // A key added twice throws std::invalid_argument.
    void AddStringParam(const std::string& key, std::string text);
    void AddIntParam(const std::string& key, int32_t value);
    void AddFloatParam(const std::string& key, float value);

    std::string Name;
    std::optional<float> Value;                    // the value to sum
    std::optional<platform::SocialParams> Params;  // empty until the first parameter

  private:
    void Add(const std::string& key, platform::SocialParamValue value);
};
