#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/engine/Object.h"

namespace platform {

// An asset the headless platform keeps as its file's bytes: nothing here
// draws or plays, so the kinds differ only by type.
class RawAsset : public Object {
public:
    explicit RawAsset(std::string data) : data_(std::move(data)) {}
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(data_.data()), data_.size()};
    }

private:
    std::string data_;
};

class Texture2D : public RawAsset {
public:
    static constexpr const char* kTypeName = "Texture2D";
    using RawAsset::RawAsset;
};

class AudioClip : public RawAsset {
public:
    static constexpr const char* kTypeName = "AudioClip";
    using RawAsset::RawAsset;
};

class Font : public RawAsset {
public:
    static constexpr const char* kTypeName = "Font";
    using RawAsset::RawAsset;
};

class Shader : public RawAsset {
public:
    static constexpr const char* kTypeName = "Shader";
    using RawAsset::RawAsset;
};

class SpriteAtlas : public RawAsset {
public:
    static constexpr const char* kTypeName = "SpriteAtlas";
    using RawAsset::RawAsset;
};

}  // namespace platform
