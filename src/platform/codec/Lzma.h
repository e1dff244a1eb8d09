#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace platform {

// LZMA-alone layout: 5 coder property bytes (properties byte, dictionary size
// as 4 bytes little-endian), the unpacked length as 8 bytes little-endian
// (signed), then the raw LZMA1 stream.
inline constexpr size_t kLzmaHeaderSize = 13;
// Largest unpacked length a reader accepts; the length comes from the data, so
// it is checked before anything is allocated.
inline constexpr int64_t kLzmaMaxUnpacked = int64_t{256} << 20;

CodecResult<std::vector<uint8_t>> LzmaAloneCompress(std::span<const uint8_t> input);
// Expects exactly the header's length out; also reads streams that end with an
// end marker after that length.
CodecResult<std::vector<uint8_t>> LzmaAloneDecompress(std::span<const uint8_t> input,
                                                      int64_t maxUnpacked = kLzmaMaxUnpacked);

}  // namespace platform
