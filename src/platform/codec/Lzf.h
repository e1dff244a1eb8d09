#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace platform {

// Largest output a decompression grows to before giving up.
inline constexpr size_t kLzfMaxOutput = size_t{256} << 20;

// The most `inputSize` bytes of LZF can expand to: a three-byte back
// reference copies at most 264 bytes, and nothing else does better.
constexpr size_t LzfOutputBound(size_t inputSize) {
    return inputSize * 88;
}

// Raw LZF blocks, no header: the reader must bound the output itself.
CodecResult<std::vector<uint8_t>> LzfCompress(std::span<const uint8_t> input);
// Decompresses in one pass into room for the largest possible output (capped
// at `maxOutput`; untouched room costs no memory) and returns a copy of what
// was produced. Fails for corrupt data and output above `maxOutput`.
CodecResult<std::vector<uint8_t>> LzfDecompress(std::span<const uint8_t> input,
                                                size_t maxOutput = kLzfMaxOutput);
// For a caller that knows the output's length: decompresses straight into a
// result of that length, and fails when the data produce any other length.
CodecResult<std::vector<uint8_t>> LzfDecompressKnownSize(std::span<const uint8_t> input, size_t outputSize);

}  // namespace platform
