#include "services/FBLogEvent.h"

#include <stdexcept>
#include <utility>

void FBLogEvent::Add(const std::string& key, platform::SocialParamValue value) {
    if (!Params) Params.emplace();
    if (!Params->emplace(key, std::move(value)).second)
        throw std::invalid_argument("FBLogEvent " + Name + ": parameter " + key + " added twice");
}

void FBLogEvent::AddStringParam(const std::string& key, std::string text) {
    Add(key, std::move(text));
}
void FBLogEvent::AddIntParam(const std::string& key, int32_t value) {
    Add(key, value);
}
void FBLogEvent::AddFloatParam(const std::string& key, float value) {
    Add(key, value);
}
