#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace platform {

// Decoded pixels: 8-bit RGBA, rows top to bottom, `width * 4` bytes a row.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Largest side a decoded picture may have; larger headers are refused before
// any pixel memory is taken.
inline constexpr int kPngMaxSide = 16384;

// Any PNG (palette, grey, 16-bit, interlaced ...) is expanded to 8-bit RGBA.
CodecResult<Bitmap> PngDecode(std::span<const uint8_t> png);
CodecResult<std::vector<uint8_t>> PngEncode(const Bitmap& bitmap);

}  // namespace platform
