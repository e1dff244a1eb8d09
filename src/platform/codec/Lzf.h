#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace platform {

// Largest output a decompression grows to before giving up.
inline constexpr size_t kLzfMaxOutput = size_t{256} << 20;

// Raw LZF blocks, no header: the reader must bound the output itself.
CodecResult<std::vector<uint8_t>> LzfCompress(std::span<const uint8_t> input);
// Starts with an output of twice the input and doubles it while the codec
// reports that the result does not fit, up to `maxOutput`.
CodecResult<std::vector<uint8_t>> LzfDecompress(std::span<const uint8_t> input,
                                                size_t maxOutput = kLzfMaxOutput);

}  // namespace platform
