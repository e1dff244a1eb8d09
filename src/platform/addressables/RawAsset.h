#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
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

// A sound file in the RIFF/WAVE format; only its header is read, for the
// length that playback and end-of-clip timing go by. Throws
// std::runtime_error on bytes that are not such a file.
class AudioClip : public RawAsset {
public:
    static constexpr const char* kTypeName = "AudioClip";
    explicit AudioClip(std::string data);

    float length() const { return length_; }  // seconds

private:
    float length_ = 0;
};

inline AudioClip::AudioClip(std::string data) : RawAsset(std::move(data)) {
    std::span<const uint8_t> b = bytes();
    auto tag = [&](size_t at, const char* t) { return std::memcmp(b.data() + at, t, 4) == 0; };
    auto u32 = [&](size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    };
    if (b.size() < 12 || !tag(0, "RIFF") || !tag(8, "WAVE")) throw std::runtime_error("not a RIFF/WAVE sound file");
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        size_t body = at + 8;
        uint32_t size = u32(at + 4);
        if (size > b.size() - body) throw std::runtime_error("the sound file is cut short");
        if (tag(at, "fmt ") && size >= 16) byteRate = u32(body + 8);
        if (tag(at, "data")) {
            if (byteRate == 0) throw std::runtime_error("the sound file has no format before its samples");
            length_ = static_cast<float>(static_cast<double>(size) / byteRate);
            return;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    throw std::runtime_error("the sound file has no samples");
}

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
