#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/engine/Object.h"

namespace platform {

// A text or binary file of the content folder, loaded whole by key.
class TextAsset : public Object {
public:
    static constexpr const char* kTypeName = "TextAsset";

    explicit TextAsset(std::string data) : data_(std::move(data)) {}

    const std::string& text() const { return data_; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(data_.data()), data_.size()};
    }

private:
    std::string data_;
};

}  // namespace platform
