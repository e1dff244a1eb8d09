#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace platform {

// LZMA-alone layout: 5 coder property bytes (properties byte, dictionary size
// as 4 bytes little-endian), the unpacked length as 8 bytes little-endian
// (signed; all ones when the writer did not know it), then the raw LZMA1
// stream, which ends with an end marker when the length is unknown.
inline constexpr size_t kLzmaHeaderSize = 13;
inline constexpr uint64_t kLzmaUnknownSize = ~uint64_t{0};
// Largest unpacked length a reader accepts. A stated length above it is
// refused before decoding; an unknown one is decoded until it runs past it.
inline constexpr int64_t kLzmaMaxUnpacked = int64_t{256} << 20;
// The output starts this large (or at the stated length, if smaller) and
// doubles as the stream fills it.
inline constexpr size_t kLzmaFirstChunk = size_t{64} << 10;

CodecResult<std::vector<uint8_t>> LzmaAloneCompress(std::span<const uint8_t> input);
// With a stated length, expects exactly that many bytes out (a stream may
// still end with an end marker after them); with an unknown length, reads to
// the end marker. Either way never more than `maxUnpacked` bytes.
CodecResult<std::vector<uint8_t>> LzmaAloneDecompress(std::span<const uint8_t> input,
                                                      int64_t maxUnpacked = kLzmaMaxUnpacked);

}  // namespace platform
